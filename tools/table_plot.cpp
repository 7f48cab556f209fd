// SPDX-License-Identifier: BSD-3-Clause
// SVG text for the table plots. Every text of the file (header names) is escaped for XML; the
// plot area carries its data ranges as attributes, so that a test can find a row's pixel.
#include "table_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text_forms.h"

namespace zrfile {
namespace {

// Builds each plot as one SVG string, appended piece by piece from the top of the document down.
// Data ranges come first; a Frame then turns data values into pixels inside a fixed plot
// rectangle, and the helpers return fragments of markup placed through it. SVG paints in document
// order, so the order of the appends decides what covers what. curvePlotSvg draws lines and rings,
// mapPlotSvg shaded cells with a colour bar, and both share the header, axes and frame. Nothing is
// kept between calls.
constexpr double kWidth = 860;
constexpr double kHeight = 520;
constexpr double kLeft = 90;
constexpr double kTop = 70;
constexpr double kPlotWidth = 560;
constexpr double kPlotHeight = 370;
// Indexed modulo the array's size by the curves, their rings and the legend alike, so a ninth
// curve takes the first colour again.
const char *const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};

// Six significant digits, for tick labels and data attributes; the output holds no character that
// XML would need escaped.
std::string number(double value)
{
    char text[32];
    snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Hundredths of a pixel are finer than the eye sees and keep long point lists short.
std::string pixel(double value)
{
    char text[32];
    snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Looks at each input byte once, so the '&' of an entity just written is not escaped again: "a<b"
// becomes "a&lt;b".
std::string xmlText(const std::string &text)
{
    std::string shown;
    for (const char c : text) {
        switch (c) {
        case '&': shown += "&amp;"; break;
        case '<': shown += "&lt;"; break;
        case '>': shown += "&gt;"; break;
        case '"': shown += "&quot;"; break;
        default:
            // Control bytes have no place in XML text; everything else of UTF-8 passes.
            if (static_cast<unsigned char>(c) < 0x20) {
                shown += ' ';
            } else {
                shown += c;
            }
        }
    }
    return shown;
}

struct Range {
    double low, high;
};

// A range that holds every finite value of the lists, widened a little when widen; never empty.
Range rangeOf(const std::vector<const std::vector<double> *> &lists, bool widen = true)
{
    // Starting from an inverted range lets the first finite value set both ends, and leaves low
    // above high when there was none.
    double low = INFINITY;
    double high = -INFINITY;
    for (const std::vector<double> *list : lists) {
        for (const double value : *list) {
            if (!std::isfinite(value)) continue;
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    // No finite value at all, or no lists: any range of nonzero width will do, since Frame divides
    // by the width.
    if (!(low <= high)) return {0, 1};
    // A flat list gets room around its value even when widen is false. A constant 3 gives 2.5 to
    // 3.5, and a constant 100 gives 90 to 110, a tenth of the value each way.
    if (high - low < 1e-12 * std::max(1.0, std::fabs(high))) {
        const double half = std::max(0.5, std::fabs(high) * 0.1);
        return {low - half, high + half};
    }
    // Five percent of the span at each end: 0 to 10 becomes -0.5 to 10.5.
    const double margin = widen ? (high - low) * 0.05 : 0.0;
    return {low - margin, high + margin};
}

// Ticks at 1, 2 or 5 times a power of ten, about six of them.
std::vector<double> ticksOf(const Range &range)
{
    // Needs high above low, because the step comes from the logarithm of their difference.
    const double raw = (range.high - range.low) / 6;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    // Takes the first round step not below the raw one. For 0 to 10, raw is 1.67 and power 1, so
    // the step is 2 and the ticks are 0, 2, 4, 6, 8 and 10. Factor 10 serves raw steps between 5
    // and 10 times the power.
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= raw) break;
    }
    std::vector<double> ticks;
    // Starts at the first multiple of step inside the range. The small allowance at the end keeps
    // a last tick that repeated addition has carried just past high.
    for (double tick = std::ceil(range.low / step) * step; tick <= range.high + step * 1e-9;
         tick += step) {
        // Adding steps up from a negative start can miss zero by a rounding error, which would
        // print as a label like 5.55112e-17; such a tick is set to plain zero.
        ticks.push_back(std::fabs(tick) < step * 1e-9 ? 0.0 : tick);
    }
    return ticks;
}

// Maps data to pixels linearly, so neither range may have zero width. Values outside a range land
// outside the plot rectangle; nothing is clamped here.
struct Frame {
    Range x, y;
    double px(double value) const
    {
        return kLeft + (value - x.low) / (x.high - x.low) * kPlotWidth;
    }
    double py(double value) const
    {
        // SVG's y grows downwards, so the value is taken off the bottom edge: y.low lands at 440
        // and y.high at 70.
        return kTop + kPlotHeight - (value - y.low) / (y.high - y.low) * kPlotHeight;
    }
};

// Opens the svg element, which the caller must close. The white background comes first so that
// everything later lies over it.
std::string header(const std::string &title, const std::string &subtitle)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "width=\"" +
           number(kWidth) + "\" height=\"" + number(kHeight) + "\" viewBox=\"0 0 " +
           number(kWidth) + " " + number(kHeight) +
           "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
           "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
           "<text x=\"" +
           pixel(kWidth / 2) +
           "\" y=\"28\" text-anchor=\"middle\" font-size=\"17\" "
           "font-weight=\"bold\">" +
           xmlText(title) +
           "</text>\n"
           "<text x=\"" +
           pixel(kWidth / 2) +
           "\" y=\"50\" text-anchor=\"middle\" font-size=\"12\" "
           "fill=\"#444\">" +
           xmlText(subtitle) + "</text>\n";
}

// With these attributes a reader can redo Frame's mapping: for x from 0 to 10, the value 5 sits at
// 90 + 0.5 * 560 = 370. The limits are rounded to six digits. The rectangle has no fill, so it can
// be drawn over the curves.
std::string plotArea(const Frame &frame)
{
    return "<rect id=\"plot-area\" x=\"" + pixel(kLeft) + "\" y=\"" + pixel(kTop) + "\" width=\"" +
           pixel(kPlotWidth) + "\" height=\"" + pixel(kPlotHeight) + "\" data-x-min=\"" +
           number(frame.x.low) + "\" data-x-max=\"" + number(frame.x.high) + "\" data-y-min=\"" +
           number(frame.y.low) + "\" data-y-max=\"" + number(frame.y.high) +
           "\" fill=\"none\" stroke=\"#333\"/>\n";
}

// Grid lines, when asked for, run across the whole plot area, so axes must then be called before
// the curves. The map calls it after its cells and passes false, or the lines would cross the
// colours.
std::string axes(const Frame &frame, const std::string &xLabel, const std::string &yLabel,
                 bool grid)
{
    std::string svg;
    const double bottom = kTop + kPlotHeight;
    for (const double tick : ticksOf(frame.x)) {
        const std::string x = pixel(frame.px(tick));
        if (grid) {
            svg += "<line x1=\"" + x + "\" y1=\"" + pixel(kTop) + "\" x2=\"" + x + "\" y2=\"" +
                   pixel(bottom) + "\" stroke=\"#e4e4e4\"/>\n";
        }
        svg += "<line x1=\"" + x + "\" y1=\"" + pixel(bottom) + "\" x2=\"" + x + "\" y2=\"" +
               pixel(bottom + 5) + "\" stroke=\"#333\"/>\n<text x=\"" + x + "\" y=\"" +
               pixel(bottom + 19) + "\" text-anchor=\"middle\" font-size=\"12\">" + number(tick) +
               "</text>\n";
    }
    for (const double tick : ticksOf(frame.y)) {
        const std::string y = pixel(frame.py(tick));
        if (grid) {
            svg += "<line x1=\"" + pixel(kLeft) + "\" y1=\"" + y + "\" x2=\"" +
                   pixel(kLeft + kPlotWidth) + "\" y2=\"" + y + "\" stroke=\"#e4e4e4\"/>\n";
        }
        svg += "<line x1=\"" + pixel(kLeft - 5) + "\" y1=\"" + y + "\" x2=\"" + pixel(kLeft) +
               "\" y2=\"" + y + "\" stroke=\"#333\"/>\n<text x=\"" + pixel(kLeft - 8) + "\" y=\"" +
               pixel(frame.py(tick) + 4) + "\" text-anchor=\"end\" font-size=\"12\">" +
               number(tick) + "</text>\n";
    }
    svg += "<text x=\"" + pixel(kLeft + kPlotWidth / 2) + "\" y=\"" + pixel(bottom + 42) +
           "\" text-anchor=\"middle\" font-size=\"14\">" + xmlText(xLabel) + "</text>\n";
    // The translation comes first, so the label turns about its own anchor point rather than the
    // corner of the picture.
    svg += "<text transform=\"translate(24 " + pixel(kTop + kPlotHeight / 2) +
           ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">" + xmlText(yLabel) +
           "</text>\n";
    return svg;
}

// Expects a y for every x. Each unbroken run of finite y becomes one polyline: y of 1, 2, NaN, 3,
// 4 gives two lines with a gap, not one line bridging it.
std::string polylines(const Frame &frame, const PlotCurve &curve, const char *colour)
{
    std::string svg;
    std::string points;
    const auto flush = [&] {
        // Several missing values in a row, or one at the start, leave no points to write, and no
        // empty element is made.
        if (!points.empty()) {
            svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
                   "\" stroke-width=\"2\" stroke-linejoin=\"round\" points=\"" + points + "\"/>\n";
        }
        points.clear();
    };
    for (size_t i = 0; i < curve.x.size(); ++i) {
        if (!std::isfinite(curve.y[i])) {
            flush();
            continue;
        }
        points += (points.empty() ? "" : " ") + pixel(frame.px(curve.x[i])) + "," +
                  pixel(frame.py(curve.y[i]));
    }
    // The last run has no missing value after it to end it.
    flush();
    return svg;
}

// The class "row" sets these circles apart from the legend's, which carry no class. Expects rowX
// and rowY of equal length.
std::string rings(const Frame &frame, const PlotCurve &curve, const char *colour)
{
    std::string svg;
    for (size_t i = 0; i < curve.rowX.size(); ++i) {
        svg += "<circle class=\"row\" cx=\"" + pixel(frame.px(curve.rowX[i])) + "\" cy=\"" +
               pixel(frame.py(curve.rowY[i])) + "\" r=\"5\" fill=\"none\" stroke=\"" + colour +
               "\" stroke-width=\"1.5\"/>\n";
    }
    return svg;
}

// Not clipped, so both ends should lie within the x range. The labels stand on the inner sides of
// their lines, 4 pixels off.
std::string endMarks(const Frame &frame, double firstRow, double lastRow)
{
    std::string svg;
    const double bottom = kTop + kPlotHeight;
    for (const double at : {firstRow, lastRow}) {
        const std::string x = pixel(frame.px(at));
        svg += "<line x1=\"" + x + "\" y1=\"" + pixel(kTop) + "\" x2=\"" + x + "\" y2=\"" +
               pixel(bottom) + "\" stroke=\"#888\" stroke-dasharray=\"5,4\"/>\n";
    }
    svg += "<text x=\"" + pixel(frame.px(firstRow) + 4) + "\" y=\"" + pixel(kTop + 14) +
           "\" font-size=\"11\" fill=\"#666\">first row</text>\n";
    svg += "<text x=\"" + pixel(frame.px(lastRow) - 4) + "\" y=\"" + pixel(kTop + 14) +
           "\" text-anchor=\"end\" font-size=\"11\" fill=\"#666\">last row</text>\n";
    return svg;
}

std::string legend(const std::vector<PlotCurve> &curves)
{
    const double x = kLeft + kPlotWidth + 24;
    std::string svg = "<text x=\"" + pixel(x) + "\" y=\"" + pixel(kTop + 6) +
                      "\" font-size=\"13\" font-weight=\"bold\">Legend</text>\n";
    double y = kTop + 28;
    // Walks the curves in the order curvePlotSvg draws them, which is what makes the colours
    // agree.
    for (size_t i = 0; i < curves.size(); ++i, y += 22) {
        const char *colour = kColours[i % (sizeof kColours / sizeof kColours[0])];
        svg += "<line x1=\"" + pixel(x) + "\" y1=\"" + pixel(y - 4) + "\" x2=\"" + pixel(x + 28) +
               "\" y2=\"" + pixel(y - 4) + "\" stroke=\"" + colour + "\" stroke-width=\"2\"/>\n";
        svg += "<circle cx=\"" + pixel(x + 14) + "\" cy=\"" + pixel(y - 4) +
               "\" r=\"5\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\"/>\n";
        svg += "<text x=\"" + pixel(x + 36) + "\" y=\"" + pixel(y) + "\" font-size=\"12\">" +
               xmlText(curves[i].label) + "</text>\n";
    }
    // The loop has left y one line below the last entry. With three curves it is 70 + 28 + 3 * 22
    // = 164, and the two notes stand at 172 and 188.
    svg += "<text x=\"" + pixel(x) + "\" y=\"" + pixel(y + 8) +
           "\" font-size=\"11\" fill=\"#666\">line: the block's output</text>\n";
    svg += "<text x=\"" + pixel(x) + "\" y=\"" + pixel(y + 24) +
           "\" font-size=\"11\" fill=\"#666\">rings: the file's rows</text>\n";
    return svg;
}

}  // namespace

std::string curvePlotSvg(const CurvePlot &plot)
{
    // Pointers into plot's own vectors, so no samples are copied; they are used only while plot is
    // alive.
    std::vector<const std::vector<double> *> xs;
    std::vector<const std::vector<double> *> ys;
    for (const PlotCurve &curve : plot.curves) {
        xs.push_back(&curve.x);
        ys.push_back(&curve.y);
        // The rows count towards the y range too, so a peak that falls between two samples still
        // has its ring inside the plot.
        ys.push_back(&curve.rowY);
    }
    // The samples reach the ends of the x axis: no margin there.
    const Frame frame{rangeOf(xs, false), rangeOf(ys)};
    std::string svg = header(plot.title, plot.subtitle);
    svg += axes(frame, plot.xLabel, plot.yLabel, true);
    svg += endMarks(frame, plot.firstRow, plot.lastRow);
    // Refers to the clip path by its id, defined after the group; SVG allows such a forward
    // reference.
    svg += "<g clip-path=\"url(#clip)\">\n";
    for (size_t i = 0; i < plot.curves.size(); ++i) {
        svg +=
            polylines(frame, plot.curves[i], kColours[i % (sizeof kColours / sizeof kColours[0])]);
    }
    // A second pass, so that no curve is painted over another curve's rings.
    for (size_t i = 0; i < plot.curves.size(); ++i) {
        svg += rings(frame, plot.curves[i], kColours[i % (sizeof kColours / sizeof kColours[0])]);
    }
    svg += "</g>\n<clipPath id=\"clip\"><rect x=\"" + pixel(kLeft) + "\" y=\"" + pixel(kTop) +
           "\" width=\"" + pixel(kPlotWidth) + "\" height=\"" + pixel(kPlotHeight) +
           "\"/></clipPath>\n";
    // Drawn after the curves, so the frame's edge stays whole where they meet it.
    svg += plotArea(frame);
    svg += legend(plot.curves);
    return svg + "</svg>\n";
}

std::string mapColour(double value, double low, double high)
{
    // A scale from dark blue through teal and green to yellow, even in lightness.
    static const double stops[5][3] = {
        {68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}};
    // An empty or inverted scale takes the middle colour, instead of dividing by zero.
    double t = high > low ? (value - low) / (high - low) : 0.5;
    // Written as a negation so that NaN is caught along with negatives; it must not reach the
    // conversion to int below.
    if (!(t >= 0)) t = 0;
    if (t > 1) t = 1;
    const double at = t * 4;
    // At t = 1 the index would be 4 and k + 1 past the last stop; holding k at 3 gives f = 1, the
    // last stop exactly.
    const int k = std::min(3, static_cast<int>(at));
    const double f = at - k;
    char text[8];
    // For 3 on a scale of 0 to 10, t is 0.3, k is 1 and f is 0.2, which gives 54, 95, 139, or
    // "#365f8b". Seven characters and the terminator fill text.
    snprintf(text, sizeof text, "#%02x%02x%02x",
             static_cast<int>(std::lround(stops[k][0] + (stops[k + 1][0] - stops[k][0]) * f)),
             static_cast<int>(std::lround(stops[k][1] + (stops[k + 1][1] - stops[k][1]) * f)),
             static_cast<int>(std::lround(stops[k][2] + (stops[k + 1][2] - stops[k][2]) * f)));
    return text;
}

std::string mapPlotSvg(const MapPlot &plot)
{
    // The map's own limits without a margin, so the cells fill the plot area; each pair must
    // differ.
    const Frame frame{{plot.u1From, plot.u1To}, {plot.u2From, plot.u2To}};
    const std::vector<const std::vector<double> *> lists{&plot.values};
    // One scale for the cells, the colour bar, its ticks and the data attributes, or the bar would
    // not explain the map. It is widened, so the extreme values fall a little inside its ends.
    Range scale = rangeOf(lists);
    std::string svg = header(plot.title, plot.subtitle);
    const double cellWidth = kPlotWidth / static_cast<double>(plot.u1Count);
    const double cellHeight = kPlotHeight / static_cast<double>(plot.u2Count);
    for (size_t j = 0; j < plot.u2Count; ++j) {
        for (size_t i = 0; i < plot.u1Count; ++i) {
            const double value = plot.values[j * plot.u1Count + i];
            const std::string fill =
                std::isfinite(value) ? mapColour(value, scale.low, scale.high) : "#ffffff";
            // Row j = 0 lies at the bottom, and a rectangle is placed by its top edge, hence j +
            // 1. The extra 0.6 makes neighbouring cells overlap, so no thin light seams show
            // between them.
            svg += "<rect x=\"" + pixel(kLeft + cellWidth * static_cast<double>(i)) + "\" y=\"" +
                   pixel(kTop + kPlotHeight - cellHeight * static_cast<double>(j + 1)) +
                   "\" width=\"" + pixel(cellWidth + 0.6) + "\" height=\"" +
                   pixel(cellHeight + 0.6) + "\" fill=\"" + fill + "\"/>\n";
        }
    }
    // The file's grid is every u1 knot paired with every u2 knot, drawn over the cells.
    for (const double u1 : plot.u1Knots) {
        for (const double u2 : plot.u2Knots) {
            svg += "<circle class=\"knot\" cx=\"" + pixel(frame.px(u1)) + "\" cy=\"" +
                   pixel(frame.py(u2)) +
                   "\" r=\"2.5\" fill=\"white\" stroke=\"black\" "
                   "stroke-width=\"0.8\"/>\n";
        }
    }
    svg += axes(frame, plot.u1Label, plot.u2Label, false);
    svg += plotArea(frame);
    // The colour scale.
    const double x = kLeft + kPlotWidth + 40;
    const int steps = 64;
    for (int k = 0; k < steps; ++k) {
        // Each strip shows the value at its own middle, so the 64 strips stand evenly for the
        // whole scale, lowest at the bottom.
        const double value = scale.low + (scale.high - scale.low) * (k + 0.5) / steps;
        svg += "<rect x=\"" + pixel(x) + "\" y=\"" +
               pixel(kTop + kPlotHeight * (1 - static_cast<double>(k + 1) / steps)) +
               "\" width=\"22\" height=\"" + pixel(kPlotHeight / steps + 0.6) + "\" fill=\"" +
               mapColour(value, scale.low, scale.high) + "\"/>\n";
    }
    svg += "<rect x=\"" + pixel(x) + "\" y=\"" + pixel(kTop) + "\" width=\"22\" height=\"" +
           pixel(kPlotHeight) + "\" fill=\"none\" stroke=\"#333\"/>\n";
    // Only its py is used, to set the ticks at the heights of the strips; the x range is a filler.
    const Frame scaleFrame{{0, 1}, scale};
    for (const double tick : ticksOf(scale)) {
        const std::string y = pixel(scaleFrame.py(tick));
        svg += "<line x1=\"" + pixel(x + 22) + "\" y1=\"" + y + "\" x2=\"" + pixel(x + 27) +
               "\" y2=\"" + y + "\" stroke=\"#333\"/>\n<text x=\"" + pixel(x + 30) + "\" y=\"" +
               pixel(scaleFrame.py(tick) + 4) + "\" font-size=\"12\">" + number(tick) + "</text>\n";
    }
    svg += "<text x=\"" + pixel(x) + "\" y=\"" + pixel(kTop - 10) +
           "\" font-size=\"13\" font-weight=\"bold\">y</text>\n";
    svg += "<text id=\"colour-scale\" x=\"" + pixel(x) + "\" y=\"" +
           pixel(kTop + kPlotHeight + 42) + "\" font-size=\"11\" fill=\"#666\" data-low=\"" +
           number(scale.low) + "\" data-high=\"" + number(scale.high) +
           "\">dots: the file's knots</text>\n";
    return svg + "</svg>\n";
}

}  // namespace zrfile
