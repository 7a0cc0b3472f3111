#pragma once

#include <QString>

// The business letterhead "templates/header.htm": the office's letterhead template, from this PC's templates
// folder, with its placeholders filled from the business details (the newest TblSetup row). Both inputs are the
// office's, kept in the database, so every PC prints what the office last stored.
class CLetterhead {
public:
    // The fourteen business details a letterhead shows.
    struct Details {
        QString name;
        QString engName;
        QString businessType;
        QString address;
        QString engAddress;
        QString email;
        QString homePage;
        QString logo;
        QString phone;
        QString mobile;
        QString businessNumber;
        QString title;
        QString engTitle;
        QString fax;
    };

    static QString TemplatesFolder();
    static QString HeaderPath();
    // The office's letterhead template: a file name, the same for every PC, each of which holds that file in its own
    // templates folder. Kept in the settings table (TblValue "Template"). A database that holds no choice yet (a
    // previous version kept it in each PC's profile) takes this PC's own, INI "Template" (default "heb template
    // 1.htm"), once, by its file name; until it can be stored, that choice stands.
    static QString ChosenTemplate();
    // Stores the office's choice of template; false after the failure was shown.
    static bool StoreChosenTemplate(const QString& templateFile);

    // Reads the newest business details row; an empty table leaves details as they are. False after a
    // database failure (61447 or 61446 shown).
    static bool ReadBusinessSetup(Details& details);
    // The template text with every placeholder replaced: each value on one line (a line break or another
    // control character a space) and escaped for HTML, the logo as an image element only when a path is set. In the
    // page's text each value is isolated in its own direction (<bdi>), and phone and fax numbers, e-mail and web
    // addresses stand on one line; inside a tag (an attribute's value) a value goes in as plain escaped text.
    static QString Fill(const QString& templateText, const Details& details);
    // The letterhead text without the logo's image element where its picture is no regular file (missing, a folder, a
    // pipe): the page then shows no picture, and the web engine never reads a pipe, which would hold the page's load,
    // print and PDF for good. A relative picture path is taken from pageFolder, where the page that holds it stands.
    static QString WithoutUnreadableLogo(const QString& letterhead, const QString& logo, const QString& pageFolder);
    // Whether the templates folder holds the template file.
    static bool TemplateExists(const QString& templateFile);
    // Writes header.htm from the template file (a name within the templates folder). False when the
    // template cannot be read or the letterhead cannot be written; a previous header.htm then stays.
    static bool WriteHeader(const QString& templateFile, const Details& details);
    // The business letterhead as the template and the details make it now, in text. header.htm is rewritten only
    // when it holds anything else: the details or the choice changed (on any PC), or the template file itself did.
    // False when the template cannot be read or a header.htm that differs cannot be written (the old one stays).
    static bool CurrentHeader(const QString& templateFile, const Details& details, QString& text);
    // The same into any letterhead file of the templates folder (a customer's filled template).
    static bool WriteFilled(const QString& templateFile, const Details& details, const QString& target);
    // A filled letterhead's text (header.htm, a customer's filled template), its lines joined with a space in
    // place of their line ends; false when it cannot be read. A template's own lines are joined with nothing.
    static bool ReadText(const QString& path, QString& text);
    // The message shown when WriteHeader failed.
    static QString WriteFailedMessage(const QString& templateFile);

private:
    // The template's text with the details filled in; false when the template cannot be read.
    static bool filled(const QString& templateFile, const Details& details, QString& text);
};
