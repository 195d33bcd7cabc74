#pragma once

namespace vantrel {

// The names of what a measurement's results hold, as the copied table and
// the saved files head their rows and columns, in one language.
struct ResultHeaders {
    const char* picture;
    const char* points;
    const char* variance;
    const char* mean;
    const char* coef;
    const char* segment;
    const char* length;
    const char* rescaled;
    const char* point;
    const char* photo_x;
    const char* photo_y;
    const char* photo_mean;
    const char* photo_spread;
    const char* scale;
    const char* unit;
    const char* scaled_mean;
    const char* scaled_spread;
    const char* student;
    const char* date;
    const char* time;
};

const ResultHeaders& result_headers(bool english);

}  // namespace vantrel
