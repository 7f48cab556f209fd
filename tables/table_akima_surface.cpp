// SPDX-License-Identifier: BSD-3-Clause
// Akima's surface: the widened grid, the node derivatives, the patches.
#include "table_akima_surface.h"

#include <cmath>
#include <cstdlib>

#include "checks.h"
#include "table_grid.h"

namespace zr {

namespace {

// Powers of two that the knots of u1, of u2 and the values are multiplied by before Akima's
// arithmetic, kept after the node derivatives. 1 for ordinary grids, whose numbers then go through
// unchanged; a grid whose knots or values are near the ends of the doubles (1e308, 5e-324) is
// worked out on numbers near 1, where no difference, square or extrapolated knot overflows, and
// its results scaled back.
struct GridScales {
    double u1;
    double u2;
    double z;
};

// The grid as the 2-D table holds it (table_grid.h), each knot and value scaled.
struct Grid {
    TableGrid grid;
    GridScales scales;
    size_t n1() const { return grid.n1(); }
    size_t n2() const { return grid.n2(); }
    double knot1(size_t a) const { return grid.knot1(a) * scales.u1; }
    double knot2(size_t b) const { return grid.knot2(b) * scales.u2; }
    double z(size_t a, size_t b) const { return grid.value(a, b) * scales.z; }
};

constexpr double kFarOut = 0x1p500;  // beyond this (or a knot spacing below its inverse): scaled

// The power of two that brings the largest magnitude near 1 (at most 2^1000 up).
double scaleToOne(double largest)
{
    double scale = 1;
    for (int step = 0; step < 1100 && largest * scale >= 2; ++step) scale *= 0.5;
    for (int step = 0; step < 1000 && largest * scale > 0 && largest * scale < 0.5; ++step) {
        scale *= 2;
    }
    return scale;
}

// The scale of n numbers stride apart: 1 unless they reach past kFarOut or lie closer together
// than its inverse (knots: closer only counts when spaced is set).
double scaleOf(const double *values, size_t n, size_t stride, bool spaced)
{
    double largest = 0;
    bool far = false;
    for (size_t k = 0; k < n; ++k) {
        const double magnitude = std::fabs(values[k * stride]);
        if (magnitude > largest) largest = magnitude;
        if (spaced && k > 0 && values[k * stride] - values[(k - 1) * stride] < 1 / kFarOut) {
            far = true;
        }
    }
    return far || largest > kFarOut ? scaleToOne(largest) : 1;
}

GridScales scalesOf(const TableMatrix &matrix)
{
    const size_t n1 = matrix.rows - 1;
    const size_t n2 = matrix.columns - 1;
    const double u1 = scaleOf(matrix.values + matrix.columns, n1, matrix.columns, true);
    const double u2 = scaleOf(matrix.values + 1, n2, 1, true);
    double largest = 0;
    for (size_t a = 0; a < n1; ++a) {
        for (size_t b = 0; b < n2; ++b) {
            const double magnitude = std::fabs(matrix.values[(a + 1) * matrix.columns + b + 1]);
            if (magnitude > largest) largest = magnitude;
        }
    }
    return {u1, u2, largest > kFarOut ? scaleToOne(largest) : 1};
}

// The n knots of an axis, at wide[2] on, given two more beyond each end: continued linearly for
// two knots, else from the three at each end.
void widenAxis(double *wide, size_t n)
{
    const double *knots = wide + 2;
    if (n == 2) {
        wide[0] = 3 * knots[0] - 2 * knots[1];
        wide[1] = 2 * knots[0] - knots[1];
        wide[4] = 2 * knots[1] - knots[0];
        wide[5] = 3 * knots[1] - 2 * knots[0];
    } else {
        wide[0] = 2 * knots[0] - knots[2];
        wide[1] = knots[0] + knots[1] - knots[2];
        wide[n + 2] = knots[n - 1] + knots[n - 2] - knots[n - 3];
        wide[n + 3] = 2 * knots[n - 1] - knots[n - 3];
    }
}

// Akima's end rule: the two values beyond an end from the three nearest, on knots x[0..4] where
// x[2..4] (beyond the left end: read from the right) are the known ones.
void beyondEnd(const double x[5], double *outer, double *inner, double y3, double y4, double y5)
{
    const double a = x[3] - x[4];
    const double b = x[2] - x[3];
    const double c = x[1] - x[2];
    if (a == 0. || b == 0. || c == 0.) {
        *inner = y3;
        *outer = y3;
        return;
    }
    const double d = x[0] - x[1];
    const double e = y4 - y5;
    const double f = y3 - y4;
    *inner = c * (2 * f / b - e / a) + y3;
    *outer = *inner + d * ((*inner - y3) / c + f / b - e / a);
}

// The widened values of one line (stride apart in wide), its n known ones at index 2 on: two
// more at each end.
void widenLine(double *line, size_t stride, size_t n, const double *knots)
{
    auto at = [&](size_t k) -> double & { return line[k * stride]; };
    if (n == 2) {
        at(0) = 3 * at(2) - 2 * at(3);
        at(1) = 2 * at(2) - at(3);
        at(4) = 2 * at(3) - at(2);
        at(5) = 3 * at(3) - 2 * at(2);
        return;
    }
    beyondEnd(knots, &at(0), &at(1), at(2), at(3), at(4));
    // The right end read from the right: knots and values mirrored.
    const double right[5] = {knots[n + 3], knots[n + 2], knots[n + 1], knots[n], knots[n - 1]};
    beyondEnd(right, &at(n + 3), &at(n + 2), at(n + 1), at(n), at(n - 1));
}

// Akima's weighted slope from the four secants around a node; the weights it used, both zero
// where the secants pair off evenly.
double weightedSlope(double s1, double s2, double s3, double s4, double *w2, double *w3)
{
    if (s1 == s2 && s3 == s4) {
        *w2 = 0.;
        *w3 = 0.;
        return 0.5 * s2 + 0.5 * s3;
    }
    *w2 = std::fabs(s4 - s3);
    *w3 = std::fabs(s2 - s1);
    return (*w2 * s2 + *w3 * s3) / (*w2 + *w3);
}

}  // namespace

double *tableAkimaSurfaceDerivatives(const TableMatrix &matrix)
{
    const Grid grid{TableGrid{matrix}, scalesOf(matrix)};
    const size_t n1 = grid.n1();
    const size_t n2 = grid.n2();
    ZR_EXPECTS(matrix.rows >= 3 && matrix.columns >= 3);
    const size_t w1 = n1 + 4;
    const size_t w2 = n2 + 4;
    auto *derivatives = static_cast<double *>(malloc((3 * n1 * n2 + 3) * sizeof(double)));
    auto *x = static_cast<double *>(malloc((w1 + w2) * sizeof(double)));
    auto *wide = static_cast<double *>(malloc(w1 * w2 * sizeof(double)));
    if (derivatives == nullptr || x == nullptr || wide == nullptr) {
        free(derivatives);
        free(x);
        free(wide);
        return nullptr;
    }
    double *y = x + w1;
    for (size_t a = 0; a < n1; ++a) x[a + 2] = grid.knot1(a);
    for (size_t b = 0; b < n2; ++b) y[b + 2] = grid.knot2(b);
    widenAxis(x, n1);
    widenAxis(y, n2);
    auto e = [&](size_t i, size_t j) -> double & { return wide[i * w2 + j]; };
    for (size_t a = 0; a < n1; ++a) {
        for (size_t b = 0; b < n2; ++b) e(a + 2, b + 2) = grid.z(a, b);
        widenLine(&e(a + 2, 0), 1, n2, y);
    }
    for (size_t j = 0; j < w2; ++j) widenLine(&e(0, j), w2, n1, x);
    for (size_t i = 2; i < n1 + 2; ++i) {
        for (size_t j = 2; j < n2 + 2; ++j) {
            double wx2 = 0, wx3 = 0, wy2 = 0, wy3 = 0;
            const double zx =
                weightedSlope((e(i - 1, j) - e(i - 2, j)) / (x[i - 1] - x[i - 2]),
                              (e(i, j) - e(i - 1, j)) / (x[i] - x[i - 1]),
                              (e(i + 1, j) - e(i, j)) / (x[i + 1] - x[i]),
                              (e(i + 2, j) - e(i + 1, j)) / (x[i + 2] - x[i + 1]), &wx2, &wx3);
            const double sy2 = (e(i, j) - e(i, j - 1)) / (y[j] - y[j - 1]);
            const double sy3 = (e(i, j + 1) - e(i, j)) / (y[j + 1] - y[j]);
            const double zy =
                weightedSlope((e(i, j - 1) - e(i, j - 2)) / (y[j - 1] - y[j - 2]), sy2, sy3,
                              (e(i, j + 2) - e(i, j + 1)) / (y[j + 2] - y[j + 1]), &wy2, &wy3);
            // The twists of the four cells around the node: how the u2 secants change along u1.
            const double below2 = (e(i - 1, j) - e(i - 1, j - 1)) / (y[j] - y[j - 1]);
            const double below3 = (e(i - 1, j + 1) - e(i - 1, j)) / (y[j + 1] - y[j]);
            const double above2 = (e(i + 1, j) - e(i + 1, j - 1)) / (y[j] - y[j - 1]);
            const double above3 = (e(i + 1, j + 1) - e(i + 1, j)) / (y[j + 1] - y[j]);
            const double t22 = (sy2 - below2) / (x[i] - x[i - 1]);
            const double t23 = (sy3 - below3) / (x[i] - x[i - 1]);
            const double t32 = (above2 - sy2) / (x[i + 1] - x[i]);
            const double t33 = (above3 - sy3) / (x[i + 1] - x[i]);
            if (wx2 == 0. && wx3 == 0.) wx2 = wx3 = 1.;
            if (wy2 == 0. && wy3 == 0.) wy2 = wy3 = 1.;
            const double zxy = (wx2 * (wy2 * t22 + wy3 * t23) + wx3 * (wy2 * t32 + wy3 * t33)) /
                               ((wx2 + wx3) * (wy2 + wy3));
            double *node = derivatives + 3 * ((i - 2) * n2 + (j - 2));
            node[0] = zx;
            node[1] = zy;
            node[2] = zxy;
        }
    }
    double *scales = derivatives + 3 * n1 * n2;
    scales[0] = grid.scales.u1;
    scales[1] = grid.scales.u2;
    scales[2] = grid.scales.z;
    free(x);
    free(wide);
    return derivatives;
}

namespace {

// The cubic Hermite basis on [0, 1] and its first two derivatives: the value at 0, at 1, the
// slope at 0, at 1.
struct Basis {
    double f[4][3];
};

Basis basisAt(double s)
{
    const double s2 = s * s;
    const double s3 = s2 * s;
    return {{{2 * s3 - 3 * s2 + 1, 6 * s2 - 6 * s, 12 * s - 6},
             {-2 * s3 + 3 * s2, -6 * s2 + 6 * s, -12 * s + 6},
             {s3 - 2 * s2 + s, 3 * s2 - 4 * s + 1, 6 * s - 4},
             {s3 - s2, 3 * s2 - 2 * s, 6 * s - 2}}};
}

}  // namespace

TablePatchJet tableAkimaHermiteAt(const TableMatrix &matrix, const double *derivatives, size_t i,
                                  size_t j, double u1, double u2)
{
    const size_t n1 = matrix.rows - 1;
    const size_t n2 = matrix.columns - 1;
    const double *scales = derivatives + 3 * n1 * n2;
    ZR_EXPECTS(i + 1 < n1 && j + 1 < n2);
    const Grid grid{TableGrid{matrix}, {scales[0], scales[1], scales[2]}};
    u1 *= grid.scales.u1;
    u2 *= grid.scales.u2;
    const double h = grid.knot1(i + 1) - grid.knot1(i);
    const double k = grid.knot2(j + 1) - grid.knot2(j);
    const Basis bs = basisAt((u1 - grid.knot1(i)) / h);
    const Basis bt = basisAt((u2 - grid.knot2(j)) / k);
    TablePatchJet jet{};
    for (size_t alpha = 0; alpha < 2; ++alpha) {
        for (size_t beta = 0; beta < 2; ++beta) {
            const double *node = derivatives + 3 * ((i + alpha) * n2 + (j + beta));
            const double z = grid.z(i + alpha, j + beta);
            for (size_t a = 0; a < 3; ++a) {
                for (size_t b = 0; b < 3; ++b) {
                    const double hs = bs.f[alpha][a];          // value basis in u1
                    const double gs = bs.f[2 + alpha][a] * h;  // slope basis in u1
                    const double ht = bt.f[beta][b];
                    const double gt = bt.f[2 + beta][b] * k;
                    jet.d[a][b] +=
                        z * hs * ht + node[0] * gs * ht + node[1] * hs * gt + node[2] * gs * gt;
                }
            }
        }
    }
    double scale1 = 1;
    for (size_t a = 0; a < 3; ++a) {
        double scale2 = 1;
        for (size_t b = 0; b < 3; ++b) {
            jet.d[a][b] /= scale1 * scale2;
            scale2 *= k;
        }
        scale1 *= h;
    }
    if (grid.scales.u1 == 1 && grid.scales.u2 == 1 && grid.scales.z == 1) return jet;
    // Back from the scaled numbers: a derivative a times in u1 and b times in u2 of z * sz in
    // u1 * s1, u2 * s2 is sz / (s1^a s2^b) times the one sought; one factor at a time, each exact
    // but where the answer itself is beyond the doubles.
    for (size_t a = 0; a < 3; ++a) {
        for (size_t b = 0; b < 3; ++b) {
            double &d = jet.d[a][b];
            d /= grid.scales.z;
            for (size_t p = 0; p < a; ++p) d *= grid.scales.u1;
            for (size_t q = 0; q < b; ++q) d *= grid.scales.u2;
        }
    }
    return jet;
}

namespace {

// The powers of s (from s^0) of the cubic on [0, 1] with values v0, v1 and slopes g0, g1 at its
// ends: the Hermite basis of basisAt multiplied out.
void cubicOf(double v0, double v1, double g0, double g1, double powers[4])
{
    powers[0] = v0;
    powers[1] = g0;
    powers[2] = 3 * (v1 - v0) - 2 * g0 - g1;
    powers[3] = 2 * (v0 - v1) + g0 + g1;
}

}  // namespace

bool tableAkimaCellMake(const TableMatrix &matrix, const double *derivatives, size_t i, size_t j,
                        TableCell *cell)
{
    const size_t n1 = matrix.rows - 1;
    const size_t n2 = matrix.columns - 1;
    ZR_EXPECTS(i + 1 < n1 && j + 1 < n2);
    const double *scales = derivatives + 3 * n1 * n2;
    if (scales[0] != 1 || scales[1] != 1 || scales[2] != 1) return false;
    const TableGrid grid{matrix};
    cell->x0 = grid.knot1(i);
    cell->x1 = grid.knot1(i + 1);
    cell->y0 = grid.knot2(j);
    cell->y1 = grid.knot2(j + 1);
    const double h = cell->x1 - cell->x0;
    const double k = cell->y1 - cell->y0;
    // The corners in the basis of s = (u1 - x0) / h and t = (u2 - y0) / k: f[m][n] weighs basis
    // m in s (values at 0 and 1, slopes at 0 and 1) times basis n in t.
    double f[4][4];
    for (size_t alpha = 0; alpha < 2; ++alpha) {
        for (size_t beta = 0; beta < 2; ++beta) {
            const double *node = derivatives + 3 * ((i + alpha) * n2 + (j + beta));
            f[alpha][beta] = grid.value(i + alpha, j + beta);
            f[2 + alpha][beta] = node[0] * h;
            f[alpha][2 + beta] = node[1] * k;
            f[2 + alpha][2 + beta] = node[2] * h * k;
        }
    }
    // The cubic in t of each basis in s, then the cubic in s of each power of t.
    double g[4][4];
    for (size_t m = 0; m < 4; ++m) cubicOf(f[m][0], f[m][1], f[m][2], f[m][3], g[m]);
    // From powers of s and t to powers of u1 - x0 and u2 - y0: a factor 1 / h per power of s.
    const double perH = 1 / h;
    const double perK = 1 / k;
    double scale2 = 1;
    bool finite = true;
    for (size_t q = 0; q < 4; ++q) {
        double powers[4];
        cubicOf(g[0][q], g[1][q], g[2][q], g[3][q], powers);
        double scale1 = scale2;
        for (size_t p = 0; p < 4; ++p) {
            const double coefficient = powers[p] * scale1;
            finite = finite && std::isfinite(coefficient);
            cell->c[4 * p + q] = coefficient;
            scale1 *= perH;
        }
        scale2 *= perK;
    }
    return finite;
}

TablePatchJet tableAkimaPatchAt(const TableMatrix &matrix, const double *derivatives, size_t i,
                                size_t j, double u1, double u2)
{
    TableCell cell;
    if (tableAkimaCellMake(matrix, derivatives, i, j, &cell)) return tableAkimaCellAt(cell, u1, u2);
    return tableAkimaHermiteAt(matrix, derivatives, i, j, u1, u2);
}

}  // namespace zr
