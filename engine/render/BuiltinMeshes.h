#pragma once

namespace engine {

class Mesh;

// Shapes the renderer draws without content, made once for the program. Their vertex colour
// is white, so the instance colour shows as it is.
namespace builtin_meshes {
// What a missing or empty mesh draws as: a unit box standing on its origin (x, z in
// -0.5..0.5, y in 0..1).
const Mesh& UnitBox();
// A unit square in the local XY plane, centred (sprites).
const Mesh& Quad();
// A unit square in the XZ plane, centred, facing +Y (line segments).
const Mesh& FlatQuad();
// A ring of outer radius 0.5 and inner radius 0.4 in the XY plane (the "ring" sprite).
const Mesh& Ring();
// A disc of radius 0.5 in the XY plane ("circle" sprites).
const Mesh& Disc();
// A disc of radius 0.5 in the XZ plane whose vertex alpha falls from 1 at the centre to 0 at
// the rim (blob shadows).
const Mesh& SoftDisc();
}  // namespace builtin_meshes

}  // namespace engine
