#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

struct MeasurementRecord;

// Several students' chains of one structure, taken together: how far their
// coefficients spread shows how much P depends on who clicks.
struct PooledCoefficients {
    std::size_t count = 0;
    double mean = 0.0;
    double spread = 0.0;  // the sample standard deviation (n - 1): 0 for one chain
    double lowest = 0.0;
    double highest = 0.0;
};

// Nothing when none of the coefficients is a number; those that are not are left out.
std::optional<PooledCoefficients> pool_coefficients(const std::vector<double>& coefficients);

// «flower.jpg: 3 измерения, P от 0,71 до 0,88, среднее 0,80, разброс между
// учениками 0,07» and its English twin.
std::string pooled_text(const std::string& picture, const PooledCoefficients& pooled, bool english);

// The measurements pooled picture by picture: one pooled_text line for each
// picture among them that has a coefficient, in the order its first
// measurement comes.
std::vector<std::string> pooled_by_picture(const std::vector<const MeasurementRecord*>& records, bool english);

}  // namespace vantrel
