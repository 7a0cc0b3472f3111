#pragma once

#include "common/ImageButton.h"

#include <memory>
#include <vector>

class CDataExchange;

// The picture buttons of one dialog, given as (control id, bitmap id) pairs: bound through data
// exchange and set up alike, with black text, the picture at the right of the caption (layout flags
// 7) and magenta as the mask colour.
class CImageButtonSet {
public:
    static constexpr unsigned kCaptionAndPicture
        = CImageButton::ShowCaption | CImageButton::PictureRight | CImageButton::PictureVCenter;
    static constexpr unsigned kPictureOnly = CImageButton::PictureHCenter | CImageButton::PictureVCenter;
    static constexpr quint32 kMaskColor = 0xFF00FF;

    void Add(int controlId, int bitmapId, unsigned flags = kCaptionAndPicture);
    // Binds every button (call from DoDataExchange).
    void Bind(CDataExchange* pDX);
    // Gives every bound button its colour, flags and picture (call once the dialog's controls exist).
    void Setup();

private:
    struct Entry {
        int controlId;
        int bitmapId;
        unsigned flags;
        std::unique_ptr<CImageButton> button;
    };
    std::vector<Entry> m_entries; // each button lives on the heap: the dialog keeps its address
};
