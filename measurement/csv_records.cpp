#include "measurement/csv_records.h"

namespace vantrel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Line ends in `text`, counted as the records count them: CRLF once, and a
// lone LF or CR once each.
std::size_t line_ends(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++count;
    }
    return count;
}

}  // namespace

std::string_view without_byte_order_mark(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

bool CsvReader::next(std::vector<std::string>& fields)
{
    if (!error_.empty() || pos_ >= text_.size())
        return false;
    record_line_ = line_;
    std::size_t count = 0;
    while (true) {
        // The strings of the previous record are written over, so that
        // reading a long file does not allocate for every field.
        if (count == fields.size())
            fields.emplace_back();
        if (!read_field(fields[count++]))
            return false;
        if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            continue;
        }
        break;
    }
    fields.resize(count);
    // The record ends at the end of the text or at a line end.
    if (pos_ < text_.size()) {
        const bool crlf = text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
        pos_ += crlf ? 2 : 1;
        ++line_;
    }
    return true;
}

bool CsvReader::read_field(std::string& field)
{
    if (pos_ < text_.size() && text_[pos_] == '"')
        return read_quoted_field(field);
    std::size_t end = text_.find_first_of(",\r\n", pos_);
    if (end == std::string_view::npos)
        end = text_.size();
    field.assign(text_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
}

bool CsvReader::read_quoted_field(std::string& field)
{
    const std::size_t first_line = line_;
    field.clear();
    ++pos_;  // the opening quote
    while (true) {
        const std::size_t quote = text_.find('"', pos_);
        if (quote == std::string_view::npos) {
            error_ = "line " + std::to_string(first_line) + ": a quoted field is not closed";
            return false;
        }
        const std::string_view piece = text_.substr(pos_, quote - pos_);
        field.append(piece);
        line_ += line_ends(piece);
        pos_ = quote + 1;
        if (pos_ < text_.size() && text_[pos_] == '"') {  // a quote written twice
            field += '"';
            ++pos_;
            continue;
        }
        break;
    }
    if (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
        error_ = "line " + std::to_string(line_) + ": text after the closing quote of a field";
        return false;
    }
    return true;
}

}  // namespace vantrel
