/*
 * Reads a saved measurement back and looks for the photograph it was made on. Reading goes from
 * the file's bytes to its points, and a failure at either stage becomes a sentence for the user
 * with the technical detail kept apart. The photograph is searched for separately, from the name
 * the measurement holds, and the result is a list of existing files in order of preference.
 */
#include "workspace/measurement_reopen.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "measurement/measurement_file_bytes.h"
#include "platform/path_text.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
// which bytes of UTF-8 text can be where char is signed.
std::string lower_extension(const std::string& path)
{
    std::string extension = text_from_path(path_from_text(path).extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The reason is set between a colon and a full stop, so callers pass it in lower case and without
// a final stop.
FailureText refused(const std::string& path, const std::string& why_ru, const std::string& why_en,
                    const std::string& detail, bool english)
{
    return {english ? "Could not open the measurement " + path + ": " + why_en + "."
                    : "Не удалось открыть измерение " + path + ": " + why_ru + ".",
            detail};
}

FailureText trouble_text(MeasurementTrouble trouble, const std::string& path, const std::string& detail,
                         bool english)
{
    switch (trouble) {
    case MeasurementTrouble::no_point_columns:
        return refused(path, "это не сохранённое измерение: в таблице нет столбцов точек на снимке",
                       "it is not a saved measurement: the table has no columns of points in the photograph",
                       detail, english);
    case MeasurementTrouble::not_a_number:
        return refused(path, "в столбцах точек есть не числа", "the point columns hold something other than numbers",
                       detail, english);
    case MeasurementTrouble::too_many_points:
        return refused(path, "в нём слишком много точек", "it holds too many points", detail, english);
    case MeasurementTrouble::no_chain:
        return refused(path, "в нём нет цепочки из двух или более точек",
                       "it holds no chain of two or more points", detail, english);
    // Both leave the switch for the general refusal below. The reader in this file asks for a text
    // only when there is trouble, so `none` is listed to keep the switch complete.
    case MeasurementTrouble::not_text:
    case MeasurementTrouble::none:
        break;
    }
    return refused(path, "это не текстовая таблица CSV", "it is not a CSV text table", detail, english);
}

void add_existing(std::vector<std::string>& found, const fs::path& path)
{
    std::error_code error;
    // The error code overload keeps an unreachable path from throwing; such a path simply counts
    // as not there.
    if (path.empty() || !fs::is_regular_file(path, error))
        return;
    // Normalising first lets two spellings of one path, such as "a/./b.png" and "a/b.png", meet as
    // one entry. A relative and an absolute path to the same file still count as two.
    const std::string text = text_from_path(path.lexically_normal());
    if (std::find(found.begin(), found.end(), text) == found.end())
        found.push_back(text);
}

}  // namespace

// Goes by the name alone, in either case: "Rose.CSV" passes, and the content is judged only when
// the file is read.
bool is_measurement_file(const std::string& path)
{
    return lower_extension(path) == ".csv";
}

ReopenedMeasurement read_measurement_file(const std::string& path, bool english)
{
    ReopenedMeasurement reopened;
    const MeasurementFileBytes file = read_measurement_file_bytes(path);
    // Bytes that could not be read are not parsed, so `read` keeps its initial state.
    if (!file.problem.empty()) {
        reopened.failure = refused(path, "файл не найден или не читается", "the file is missing or cannot be read",
                                   file.problem, english);
        return reopened;
    }
    reopened.read = read_measurement_points(file.bytes);
    // A table with sound points is still refused when it names no picture. `read` is filled in
    // even then, so callers must look at `failure`, which stays empty on success.
    if (reopened.read.trouble != MeasurementTrouble::none)
        reopened.failure = trouble_text(reopened.read.trouble, path, reopened.read.problem, english);
    else if (reopened.read.picture.empty())
        reopened.failure = refused(path, "в нём не указан снимок", "it names no photograph", {}, english);
    return reopened;
}

// The order is the preference: the path as saved, then places beside the measurement, then the
// catalogue. For "set/a.jpg" saved in "/m/x.csv" it tries "set/a.jpg", "/m/set/a.jpg", "/m/a.jpg"
// and then catalogue pictures called "a.jpg".
std::vector<std::string> picture_candidates(const std::string& saved, const std::string& measurement_path,
                                            const std::vector<std::string>& catalogue)
{
    std::vector<std::string> found;
    const fs::path as_saved = path_from_text(saved);
    const fs::path folder = path_from_text(measurement_path).parent_path();
    add_existing(found, as_saved);
    // Joining an absolute path to a folder yields the absolute path itself, which has been tried
    // already.
    if (as_saved.is_relative())
        add_existing(found, folder / as_saved);
    add_existing(found, folder / as_saved.filename());
    // Matched by file name only, so several catalogue pictures may be added, and a match need not
    // be the photograph that was measured.
    for (const std::string& picture : catalogue) {
        if (path_from_text(picture).filename() == as_saved.filename())
            add_existing(found, path_from_text(picture));
    }
    return found;
}

// There is no library error behind this failure, so the detail stays empty.
FailureText missing_picture(const std::string& saved, const std::string& measurement_path, bool english)
{
    return {english ? "The photograph " + saved + " of the measurement " + measurement_path +
                          " was not found, neither where it was nor beside the measurement. Choose it, please."
                    : "Снимок " + saved + " из измерения " + measurement_path +
                          " не найден ни там, где он был, ни рядом с измерением. Укажите его, пожалуйста.",
            {}};
}

}  // namespace vantrel
