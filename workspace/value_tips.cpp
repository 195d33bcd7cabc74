/*
 * Composes a value box's tooltip in either language; the two figures measured in pixels end with a
 * shared warning about window size, the coefficient does not.
 */
#include "workspace/value_tips.h"

namespace vantrel {

namespace {

// Starts with a space because it is appended directly to a finished sentence.
const char* kDependsRu =
    " Полоса занимает 0,8 ширины холста, поэтому число зависит от размера окна. Сравнивать снимки и "
    "компьютеры можно только по коэффициенту периодичности.";
const char* kDependsEn =
    " The band spans 0.8 of the canvas's width, so the figure depends on the window's size. Only the "
    "periodicity coefficient compares across pictures and computers.";

}  // namespace

std::string value_tip(ValueBox box, bool english)
{
    switch (box) {
    // One squared unit is 100 square pixels, so a variance of 2 means 200. The std::string wrapper
    // is needed because two C strings cannot be joined with +.
    case ValueBox::variance:
        return english ? std::string("The variance of the straightened chain's segment lengths, in squared tens of "
                                     "pixels of the band.") + kDependsEn
                       : std::string("Дисперсия длин отрезков выпрямленной цепочки, в квадратах десятков "
                                     "пикселей полосы.") + kDependsRu;
    case ValueBox::mean:
        return english ? std::string("The mean length of a segment of the straightened chain, in tens of pixels of "
                                     "the band.") + kDependsEn
                       : std::string("Средняя длина отрезка выпрямленной цепочки, в десятках пикселей полосы.") +
                             kDependsRu;
    // Doubling the scale takes mean 4 and variance 1 to 8 and 4: 1 − 1/16 equals 1 − 4/64.
    case ValueBox::coefficient:
        return english ? "1 − variance/mean²: it does not depend on any scale, so it compares across pictures and "
                         "computers. 1 is perfectly even spacing."
                       : "1 − дисперсия/среднее²: от масштаба не зависит, поэтому его можно сравнивать между "
                         "снимками и компьютерами. 1 — идеально равномерный шаг.";
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

}  // namespace vantrel
