#pragma once

#include <array>

#include "widgets/caption_table.h"
#include "widgets/page.h"

namespace vantrel {

// The authors page: three credit columns under the logo and a way back.
class AuthorPage : public Page {
    Q_OBJECT
public:
    static constexpr int kPhotoWidth = 240;
    static constexpr int kPhotoHeight = 315;
    // The credit columns' photographs, left to right.
    static constexpr std::array<const char*, 3> kPhotoFiles{
        "photos/tesquin.jpg", "photos/morvika.jpg", "photos/dalsorn.jpg"};

    AuthorPage(QWidget* parent, PageHost& controller);

    void menu();
    void lang() override;

    const CaptionTable& captions() const { return captions_; }

private:
    void add_credit(QWidget* row, const QString& role_ru, const QString& role_en,
                    const char* photo, const QString& name_ru, const QString& name_en);

    CaptionTable captions_;
};

}  // namespace vantrel
