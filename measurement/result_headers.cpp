/*
 * Holds the result headers as two constant tables, one per language, and hands out a reference to
 * the one asked for.
 */
#include "measurement/result_headers.h"

namespace vantrel {

namespace {

// Filled by position: the strings must follow the order of ResultHeaders' fields, since two
// swapped ones still compile and merely mislabel a column.
constexpr ResultHeaders kRussian{
    "Изображение", "Число точек", "Дисперсия", "Среднее", "Коэф-т периодичности", "Отрезок",
    "Длина на холсте (пикс.)", "Длина после масштабирования", "Точка", "x на снимке (пикс.)",
    "y на снимке (пикс.)", "Средний шаг на снимке (пикс.)", "Разброс шагов на снимке (пикс.)",
    "Масштаб (пикс. снимка на единицу)", "Единица длины", "Средний шаг на снимке (в единицах)",
    "Разброс шагов на снимке (в единицах)", "Ученик", "Дата", "Время"};
// with_unit in results_table.cpp replaces "in units" or "unit" in these headers, so rewording them
// can stop the unit from being filled in.
constexpr ResultHeaders kEnglish{
    "Picture", "Number of points", "Variance", "Mean", "Periodicity coefficient", "Segment",
    "Length on the canvas (px)", "Rescaled length", "Point", "x in the photograph (px)",
    "y in the photograph (px)", "Mean step in the photograph (px)",
    "Spread of steps in the photograph (px)", "Scale (photograph px per unit)", "Unit of length",
    "Mean step in the photograph (in units)", "Spread of steps in the photograph (in units)", "Student",
    "Date", "Time"};

}  // namespace

const ResultHeaders& result_headers(bool english)
{
    return english ? kEnglish : kRussian;
}

}  // namespace vantrel
