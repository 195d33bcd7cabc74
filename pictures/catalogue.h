#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantrel {

// The pictures in a folder: every "*.jpg", then every "*.png", each group
// sorted by name (byte order of their UTF-8, so every machine lists them
// alike), as the folder, the system's separator and the name ("pics/a.jpg",
// on Windows "pics\\a.jpg"). Hidden files are skipped, as a shell pattern would.
std::vector<std::string> list_catalogue(const std::string& folder);

// The position of `name` in the catalogue, or 0 when it is not there. On
// Windows '/' and '\\' are the same separator.
int catalogue_position(const std::vector<std::string>& names, const std::string& name);

// The catalogue position after a step: forward when x > 0, back otherwise,
// wrapping around a catalogue of n entries.
int step_position(int counter, int n, int x);

// The catalogue of pictures the selector steps through: the pictures of
// the program's folder, then those uploaded or dropped, and the position of
// the one stepped to last.
class PictureCatalogue {
public:
    const std::vector<std::string>& img_names() const { return img_names_; }
    int counter() const { return counter_; }

    // The pictures in `folder` (list_catalogue), in place of any before.
    void load(const std::string& folder) { img_names_ = list_catalogue(folder); }
    // These pictures, at this position, in place of any before.
    void assign(std::vector<std::string> names, int position)
    {
        img_names_ = std::move(names);
        counter_ = position;
    }
    // A picture from outside joins at the end.
    void add(const std::string& path) { img_names_.push_back(path); }
    // The position moves to `name`'s entry (0 when it is not there), or
    // to the last entry.
    void move_to(const std::string& name) { counter_ = catalogue_position(img_names_, name); }
    void move_to_last() { counter_ = static_cast<int>(img_names_.size()) - 1; }
    // One step forward (x > 0) or back, wrapping around; the picture stepped to.
    const std::string& step(int x);

private:
    std::vector<std::string> img_names_;
    int counter_ = 0;
};

}  // namespace vantrel
