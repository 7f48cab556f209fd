// SPDX-License-Identifier: BSD-3-Clause
// zrfile table --plot: a table block's outputs drawn as SVG, legible without the tool: a title,
// axes with ticks and the header's names (units and all), a legend, the rows as rings over the
// curves, and the table's ends marked where extrapolation starts; a 2-D table as a shaded map
// with its knots and a colour scale.
#ifndef ZRFILE_TABLE_PLOT_H
#define ZRFILE_TABLE_PLOT_H

#include <string>
#include <vector>

namespace zrfile {

// One output: its curve sampled beyond both ends of the table, and the rows it passes through.
struct PlotCurve {
    std::string label;
    std::vector<double> x, y;        // samples (a NaN y breaks the line: no value there)
    std::vector<double> rowX, rowY;  // the file's rows
};

struct CurvePlot {
    std::string title;
    std::string subtitle;
    std::string xLabel;
    std::string yLabel;
    double firstRow, lastRow;  // where the table's rows start and end on the x axis
    std::vector<PlotCurve> curves;
};

// A 2-D table: samples on a regular grid over [u1From, u1To] x [u2From, u2To], values[j * u1Count
// + i] at u1 number i and u2 number j; the knots of the file's axes.
struct MapPlot {
    std::string title;
    std::string subtitle;
    std::string u1Label;
    std::string u2Label;
    double u1From, u1To, u2From, u2To;
    size_t u1Count, u2Count;
    std::vector<double> values;
    std::vector<double> u1Knots, u2Knots;
};

std::string curvePlotSvg(const CurvePlot &plot);
std::string mapPlotSvg(const MapPlot &plot);

// The colour of value on the map's scale from low to high, as "#rrggbb".
std::string mapColour(double value, double low, double high);

}  // namespace zrfile

#endif
