#pragma once

#include <QString>

// A text set apart from the line it stands in, so that it reads in its own direction: a Latin name
// ("Global Lingo Inc.") keeps its full stop at its end inside a right-to-left line, a Hebrew text
// keeps its order inside a left-to-right one. Done with the Unicode isolates, which the text engine
// lays out as one neutral piece of the surrounding line and, inside, as a paragraph of their own.
class IsolatedText {
public:
    // The text in the direction of its first strong letter (FSI … PDI); empty stays empty.
    static QString InOwnDirection(const QString& text);
    // The text read left to right whatever its letters (LRI … PDI): a phone number, a web address.
    static QString LeftToRight(const QString& text);
    // A path or a file name: read left to right, each part between separators ("/" or "\") isolated
    // so that a Hebrew folder keeps its place between its neighbours, and each number in a part after
    // the word before it: "עבודה 59530.docx" reads the word, the number, then the extension.
    static QString Path(const QString& path);
    // The text read right to left (RLI … PDI).
    static QString RightToLeft(const QString& text);
    // The text without the direction marks these add (for a test or a copy of what was drawn).
    static QString Stripped(const QString& text);

    static constexpr char16_t kLrm = 0x200E;
    static constexpr char16_t kLri = 0x2066;
    static constexpr char16_t kRli = 0x2067;
    static constexpr char16_t kFsi = 0x2068;
    static constexpr char16_t kPdi = 0x2069;
};
