// SPDX-License-Identifier: BSD-3-Clause
// Private header: the options of the table blocks, numbered as Modelica passes the enumerations of
// the Modelica Standard Library's blocks (Modelica.Blocks.Types), from 1.
#ifndef ZR_TABLE_OPTIONS_H
#define ZR_TABLE_OPTIONS_H

namespace zr {

enum class TableSmoothness {
    linearSegments = 1,
    akima = 2,  // ContinuousDerivative
    constantSegments = 3,
    fritschButland = 4,  // MonotoneContinuousDerivative1
    steffen = 5,         // MonotoneContinuousDerivative2
    modifiedAkima = 6,   // ModifiedContinuousDerivative: 1-D and time tables only
};

enum class TableExtrapolation { holdLastPoint = 1, lastTwoPoints = 2, periodic = 3, none = 4 };

enum class TableTimeEvents { always = 1, atDiscontinuities = 2, none = 3 };

// Whether the smoothness is one of the cubic Hermite curves, which keep slopes at the knots.
inline bool tableSmoothnessIsCubic(TableSmoothness smoothness)
{
    return smoothness == TableSmoothness::akima || smoothness == TableSmoothness::modifiedAkima ||
           smoothness == TableSmoothness::fritschButland || smoothness == TableSmoothness::steffen;
}

}  // namespace zr

#endif
