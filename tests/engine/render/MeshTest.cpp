/*
 * Checks how mesh assets are built from JSON parts, both generated shapes and glTF models, and how
 * a renderer picks its mesh. Most tests write a small content folder, start a host on its root,
 * load through LoadMesh and then examine the vertices, indices and bounds; one reads the shipped
 * content instead. Geometry is judged by general properties, namely winding, enclosed volume and
 * bounds, so the checks do not depend on vertex order or on how a shape is divided. The glTF tests
 * start from one triangle, whose JSON and bytes come from separate helpers and must agree on
 * offsets and lengths.
 */
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// A content folder of its own for each test, under a parent that tests can put files beside.
struct Content {
    testsupport::TempDir dir;
    std::filesystem::path Root() const { return dir.Path() / "content"; }
    void Write(const std::string& relative, const std::string& bytes) const {
        dir.Write("content/" + relative, bytes);
    }
};

// Null means either a failed load or an asset that is not a mesh; the reasons for a failure are in
// errors.
const engine::Mesh* LoadMesh(engine::Host& host, const std::string& path,
                             std::vector<engine::ContentError>& errors) {
    return dynamic_cast<const engine::Mesh*>(host.Assets().LoadFile(path, errors));
}

std::string Texts(const std::vector<engine::ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.Text() + "\n";
    return out;
}

// Every triangle must face the way its corners' normals do (counter-clockwise seen from there).
void ExpectFacesOutward(const engine::Mesh& mesh) {
    // A failed ASSERT leaves only this function, so the calling test carries on with its own
    // checks.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        // Indices are checked before use, as a bad one would read past the vertex array.
        for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[t + k], mesh.vertices.size());
        const auto& a = mesh.vertices[mesh.indices[t]];
        const auto& b = mesh.vertices[mesh.indices[t + 1]];
        const auto& c = mesh.vertices[mesh.indices[t + 2]];
        // For corners (0,0,0), (1,0,0), (0,0,-1) the cross product is (0,1,0), which points up.
        // The strict comparison also rejects triangles with no area.
        const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.f) << "triangle " << t / 3;
    }
    for (const auto& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
}

// Volume enclosed by a closed, outward-wound surface (negative when wound inwards).
float Volume(const engine::Mesh& mesh) {
    double v = 0.0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        // Each triangle forms a signed tetrahedron with the origin. On a closed surface the parts
        // outside the shape cancel, so the mesh may sit anywhere. Corners (1,0,0), (0,1,0),
        // (0,0,1) add 1/6.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A .glb: the JSON chunk and the binary chunk, each padded to four bytes.
std::string Glb(const Json& doc, std::string bin) {
    // The JSON is padded with spaces, which a parser skips, and the binary with zeros. Padding
    // comes before the lengths are taken, so the chunk sizes include it.
    std::string text = doc.dump();
    while (text.size() % 4) text += ' ';
    while (bin.size() % 4) bin += '\0';
    // Copies the number in the machine's own byte order, which is the format's order on
    // little-endian machines.
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // The total counts the whole file: a 12-byte header, then an 8-byte head in front of each
    // chunk. The last tag needs its explicit length of 4, because a plain C string would lose the
    // zero byte.
    const auto total = static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size());
    return "glTF" + u32(2) + u32(total) + u32(static_cast<std::uint32_t>(text.size())) + "JSON" + text +
           u32(static_cast<std::uint32_t>(bin.size())) + std::string("BIN\0", 4) + bin;
}

// One triangle facing up, with 16-bit indices and no normals.
std::string TriangleBin(std::uint16_t lastIndex = 2) {
    // Nine floats take 36 bytes and three indices 6, so with the 2 bytes of padding the buffer is
    // 44 long. TriangleDoc repeats these numbers, and both must change together. Another lastIndex
    // points a corner at a vertex that may not exist.
    const float p[9] = {0, 0, 0, 1, 0, 0, 0, 0, -1};
    const std::uint16_t i[3] = {0, 1, lastIndex};
    std::string bin(reinterpret_cast<const char*>(p), sizeof p);
    bin.append(reinterpret_cast<const char*>(i), sizeof i);
    bin.append(2, '\0');  // the buffer's length is a multiple of four
    return bin;
}
// The buffer has no uri, which suits a .glb, where the data is the binary chunk; a .gltf test has
// to add one. Callers get their own copy and may break it freely.
Json TriangleDoc() {
    return Json::parse(R"({
      "asset": {"version": "2.0"},
      "buffers": [{"byteLength": 44}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.25, 1]}}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
      "nodes": [{"mesh": 0, "translation": [0, 2, 0]}],
      "scenes": [{"nodes": [0]}],
      "scene": 0
    })");
}

// The extra text goes in unchanged behind the file name, so it must start with a comma and hold
// valid JSON members, such as , "size": [2, 2, 2].
std::string ModelMesh(const std::string& file, const std::string& extra = "") {
    return R"({"type": "Mesh", "parts": [{"shape": "Model", "file": ")" + file + "\"" + extra + "}]}";
}

}  // namespace

TEST(Mesh, PrimitivesHaveTheirSizeAndFaceOutwards) {
    struct Case {
        const char* shape;
        glm::vec3 size;
        float volume;  // of the ideal shape; 0: not closed
    };
    const float pi = 3.14159265f;
    // Sizes are full extents, so the formulas use half of them. The capsule is a cylinder of
    // radius 0.5 and length 3 - 1 = 2 plus one sphere, about 2.09. The ring case gives no inner
    // value, so its volume of about 1.01 relies on a default hole of 0.6 of the radius (0.6
    // squared is 0.36).
    const Case cases[] = {
        {"Box", {2, 3, 1.5f}, 9.f},
        {"Sphere", {2, 3, 1.5f}, pi / 6.f * 2 * 3 * 1.5f},
        {"Capsule", {1, 3, 1}, pi * 0.25f * 2 + 4.f / 3.f * pi * 0.125f},
        {"Cylinder", {2, 3, 1.5f}, pi * 1 * 0.75f * 3},
        {"Cone", {2, 3, 1.5f}, pi * 1 * 0.75f * 3 / 3},
        {"Ring", {2, 0.5f, 2}, pi * (1 - 0.36f) * 0.5f},
        {"Plane", {2, 0, 1.5f}, 0.f},
    };
    // Three different values, so that swapped axes would show in the bounds.
    const glm::vec3 offset(1, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Content content;
        // The additional braces make parts an array with one object in it; without them the list
        // of pairs would itself become the object.
        content.Write("meshes/Shape.json", Json{{"type", "Mesh"},
                                                {"parts",
                                                 {{{"shape", c.shape},
                                                   {"offset", {offset.x, offset.y, offset.z}},
                                                   {"size", {c.size.x, c.size.y, c.size.z}},
                                                   {"segments", 32},
                                                   {"color", "#3366CC"}}}}}
                                               .dump());
        engine::Host host({content.Root(), {}, 0});
        std::vector<engine::ContentError> errors;
        const engine::Mesh* mesh = LoadMesh(host, "meshes/Shape", errors);
        ASSERT_TRUE(mesh) << Texts(errors);
        // The winding and colour loops would pass on a mesh with nothing in it.
        ASSERT_FALSE(mesh->indices.empty());
        ExpectFacesOutward(*mesh);
        // Round shapes must reach their full size too. With 32 segments, a multiple of four, a
        // circle can have corners at both ends of both axes. The box runs from (0, 0.5, 2.25) to
        // (2, 3.5, 3.75).
        ExpectVec(mesh->boundsMin, offset - c.size * 0.5f);
        ExpectVec(mesh->boundsMax, offset + c.size * 0.5f);
        // Flat facets lose some volume, about 0.6% for a 32-sided cylinder, hence the 3%
        // tolerance. A mesh wound inwards gives a negative volume and fails as well.
        if (c.volume > 0.f)
            EXPECT_NEAR(Volume(*mesh), c.volume, c.volume * 0.03f);
        else
            for (const auto& v : mesh->vertices) ExpectVec(v.normal, {0, 1, 0});
        // Hex bytes become plain fractions with no gamma step: 0x33 is 51 / 255 = 0.2 and 0xCC is
        // 204 / 255 = 0.8.
        for (const auto& v : mesh->vertices) {
            EXPECT_NEAR(v.color.r, 0x33 / 255.f, 1e-5f);
            EXPECT_NEAR(v.color.b, 0xCC / 255.f, 1e-5f);
        }
    }
}

TEST(Mesh, PartsAreTurnedAndPlacedAndAddUp) {
    Content content;
    content.Write("meshes/Two.json", R"({"type": "Mesh", "parts": [
        {"shape": "Box", "size": [2, 1, 1], "rotation": [0, 90, 0]},
        {"shape": "Sphere", "offset": [0, 3, 0], "size": [1, 1, 1], "color": [1, 0, 0]}]})");
    content.Write("meshes/Box.json", R"({"type": "Mesh", "parts": [{"shape": "Box"}]})");
    engine::Host host({content.Root(), {}, 0});
    std::vector<engine::ContentError> errors;
    const engine::Mesh* two = LoadMesh(host, "meshes/Two", errors);
    const engine::Mesh* box = LoadMesh(host, "meshes/Box", errors);
    ASSERT_TRUE(two && box) << Texts(errors);
    ExpectFacesOutward(*two);
    // Turned a quarter about Y, the long side runs along Z; the sphere sits above.
    ExpectVec(two->boundsMin, {-0.5f, -0.5f, -1.f});
    // The top is the sphere's centre at 3 plus its radius of 0.5; the bottom and the sides come
    // from the box.
    ExpectVec(two->boundsMax, {0.5f, 3.5f, 1.f});
    EXPECT_GT(two->vertices.size(), box->vertices.size());
    // Holds the green channel despite its name: red is 1 in both colours and could not tell them
    // apart.
    std::set<float> reds;
    for (const auto& v : two->vertices) reds.insert(v.color.g);
    EXPECT_EQ(reds, (std::set<float>{0.f, 1.f}));  // white box, red sphere
}

TEST(Mesh, ReadsTheShippedGltfModel) {
    // Runs on the real content folder, so a change to the model's blocks, height or eye colour
    // needs new numbers here.
    engine::Host host({PATHRIFT_CONTENT_DIR, {}, 0});
    std::vector<engine::ContentError> errors;
    const engine::Mesh* golem = LoadMesh(host, "meshes/Golem", errors);
    ASSERT_TRUE(golem) << Texts(errors);
    ExpectFacesOutward(*golem);  // includes the mirrored right side
    EXPECT_GT(Volume(*golem), 0.f);
    // Fourteen blocks of twelve triangles, from feet on the ground to a head about two high,
    // as wide on the left as on the right.
    EXPECT_EQ(golem->indices.size() / 3, 14u * 12u);
    EXPECT_NEAR(golem->boundsMin.y, 0.f, 1e-4f);
    EXPECT_GT(golem->boundsMax.y, 1.9f);
    EXPECT_LT(golem->boundsMax.y, 2.4f);
    EXPECT_NEAR(golem->boundsMin.x, -golem->boundsMax.x, 1e-4f);
    // The eyes: vertex colour times the glowing material's base colour.
    bool glow = false;
    // One matching vertex is enough.
    for (const auto& v : golem->vertices) glow |= v.color.r > 0.99f && std::abs(v.color.g - 0.86f) < 0.01f;
    EXPECT_TRUE(glow);
}

TEST(Mesh, GltfNodesSizeAndTintArePlacedAndBuffersResolveInsideContent) {
    Content content;
    // A .gltf with its buffer in a folder beside it, and the same triangle as a .glb.
    Json doc = TriangleDoc();
    // The uri counts from the .gltf file's own folder, so this means meshes/data/tri.bin.
    doc["buffers"][0]["uri"] = "data/tri.bin";
    content.Write("meshes/tri.gltf", doc.dump());
    content.Write("meshes/data/tri.bin", TriangleBin());
    content.Write("meshes/tri.glb", Glb(TriangleDoc(), TriangleBin()));
    content.Write("meshes/Gltf.json", ModelMesh("meshes/tri.gltf"));
    content.Write(
        "meshes/Glb.json",
        ModelMesh("meshes/tri.glb", R"(, "size": [2, 2, 2], "offset": [0, 1, 0], "color": [0.5, 1, 1])"));
    engine::Host host({content.Root(), {}, 0});
    std::vector<engine::ContentError> errors;
    const engine::Mesh* gltf = LoadMesh(host, "meshes/Gltf", errors);
    const engine::Mesh* glb = LoadMesh(host, "meshes/Glb", errors);
    ASSERT_TRUE(gltf && glb) << Texts(errors);
    ASSERT_EQ(gltf->indices.size(), 3u);
    ExpectFacesOutward(*gltf);
    // Computed from the winding, as the cross product of the triangle's edges is (0, 1, 0).
    ExpectVec(gltf->vertices[0].normal, {0, 1, 0});  // made flat: the file has none
    ExpectVec(gltf->boundsMin, {0, 2, -1});          // the node's translation
    ExpectVec(gltf->boundsMax, {1, 2, 0});
    EXPECT_FLOAT_EQ(gltf->vertices[0].color.g, 0.5f);  // the material's base colour
    // For a model, size is a factor and not an extent. The node's y of 2 is doubled to 4 and then
    // raised to 5; offsetting before scaling would give 6.
    ExpectVec(glb->boundsMin, {0, 5, -2});             // scaled by 2, then lifted by 1
    ExpectVec(glb->boundsMax, {2, 5, 0});
    EXPECT_FLOAT_EQ(glb->vertices[0].color.r, 0.5f);  // tinted
    // The part's colour multiplies the material's: blue is 1 * 0.25, and red above is 0.5 * 1.
    EXPECT_FLOAT_EQ(glb->vertices[0].color.b, 0.25f);
}

TEST(Mesh, BadFilesGiveOneErrorNamingFilePathAndProblem) {
    struct Case {
        const char* name;
        std::string json;                                        // meshes/Bad.json
        std::vector<std::pair<std::string, std::string>> files;  // more files in content/
        const char* pointer;
        const char* message;  // a part of the message
    };
    // Applies one change to a good document before packing it, so the lengths in the .glb still
    // fit and only the intended fault remains.
    auto glb = [](const std::function<void(Json&)>& change, std::uint16_t lastIndex = 2) {
        Json doc = TriangleDoc();
        change(doc);
        return Glb(doc, TriangleBin(lastIndex));
    };
    auto model = [](const char* file) { return ModelMesh(file); };
    // Faults inside a model are still reported at /parts/0/file, the place in the mesh JSON that
    // names it. A count of 4 needs 4 * 12 = 48 bytes from a view of 36. meshes/Bad.json does exist
    // when it is named as a model, so it is refused for its extension and not as missing.
    const std::vector<Case> cases = {
        {"no parts", R"({"type": "Mesh"})", {}, "/parts", "at least one part"},
        {"unknown shape",
         R"({"type": "Mesh", "parts": [{"shape": "Pyramid"}]})",
         {},
         "/parts/0/shape",
         "unknown value 'Pyramid'"},
        {"unknown key",
         R"({"type": "Mesh", "parts": [{"shape": "Box", "colour": "#fff"}]})",
         {},
         "/parts/0/colour",
         "colour"},
        {"flat box",
         R"({"type": "Mesh", "parts": [{"shape": "Box", "size": [1, 0, 1]}]})",
         {},
         "/parts/0/size",
         "positive"},
        {"few segments",
         R"({"type": "Mesh", "parts": [{"shape": "Box"}, {"shape": "Sphere", "segments": 2}]})",
         {},
         "/parts/1/segments",
         "3 to 128"},
        {"squat capsule",
         R"({"type": "Mesh", "parts": [{"shape": "Capsule", "size": [2, 1, 2]}]})",
         {},
         "/parts/0/size",
         "at least as tall"},
        {"ring without hole",
         R"({"type": "Mesh", "parts": [{"shape": "Ring", "inner": 1.2}]})",
         {},
         "/parts/0/inner",
         "between 0 and 1"},
        {"file on a box",
         R"({"type": "Mesh", "parts": [{"shape": "Box", "file": "meshes/x.glb"}]})",
         {},
         "/parts/0/file",
         "only a Model"},
        {"model without file",
         R"({"type": "Mesh", "parts": [{"shape": "Model"}]})",
         {},
         "/parts/0/file",
         "names its"},
        {"missing model", model("meshes/none.glb"), {}, "/parts/0/file", "'meshes/none.glb' not found"},
        {"model outside content", model("../outside.glb"), {}, "/parts/0/file", "leaves content/"},
        {"absolute model", model("/etc/passwd.glb"), {}, "/parts/0/file", "relative to content/"},
        {"not glTF by name", model("meshes/Bad.json"), {}, "/parts/0/file", "not a .glb or .gltf"},
        {"not glTF inside",
         model("meshes/junk.glb"),
         {{"meshes/junk.glb", "this is no model"}},
         "/parts/0/file",
         "model 'meshes/junk.glb': "},
        {"accessor past its view",
         model("meshes/m.glb"),
         {{"meshes/m.glb", glb([](Json& d) { d["accessors"][0]["count"] = 4; })}},
         "/parts/0/file",
         "accessor 0 runs past its buffer view"},
        {"index past the vertices",
         model("meshes/m.glb"),
         {{"meshes/m.glb", glb([](Json&) {}, 7)}},
         "/parts/0/file",
         "index 7 past the 3 vertices"},
        {"lines",
         model("meshes/m.glb"),
         {{"meshes/m.glb", glb([](Json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; })}},
         "/parts/0/file",
         "only triangle lists"},
        {"no positions",
         model("meshes/m.glb"),
         {{"meshes/m.glb", glb([](Json& d) {
               // Replaces all attributes, so POSITION is gone while NORMAL still points at a valid
               // accessor.
               d["meshes"][0]["primitives"][0]["attributes"] = {{"NORMAL", 0}};
           })}},
         "/parts/0/file",
         "no POSITION"},
        {"node cycle",
         model("meshes/m.glb"),
         {{"meshes/m.glb", glb([](Json& d) { d["nodes"][0]["children"] = {0}; })}},
         "/parts/0/file",
         "node 0 is its own ancestor"},
        {"buffer outside content",
         model("meshes/out.gltf"),
         {{"meshes/out.gltf",
           [] {
               Json d = TriangleDoc();
               // From content/meshes two steps up lead beside content/, where the loop below puts
               // a real outside.bin. The expected message still says not found.
               d["buffers"][0]["uri"] = "../../outside.bin";
               return d.dump();
           }()}},
         "/parts/0/file",
         "model 'meshes/out.gltf': File not found : ../../outside.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Content content;
        // Both outside files hold a good triangle, so a path that escaped would load and fail the
        // null check instead of passing as a missing file.
        content.dir.Write("outside.bin", TriangleBin());  // beside content/, never to be read
        content.dir.Write("outside.glb", Glb(TriangleDoc(), TriangleBin()));
        content.Write("meshes/Bad.json", c.json);
        for (const auto& [file, bytes] : c.files) content.Write(file, bytes);
        engine::Host host({content.Root(), {}, 0});
        std::vector<engine::ContentError> errors;
        EXPECT_EQ(LoadMesh(host, "meshes/Bad", errors), nullptr);
        ASSERT_EQ(errors.size(), 1u) << Texts(errors);
        // The error names the mesh JSON even when the fault lies in the model file.
        EXPECT_EQ(errors[0].file, "meshes/Bad.json");
        EXPECT_EQ(errors[0].pointer, c.pointer);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        // The whole error must fit on one line, including a problem quoted from the model reader.
        EXPECT_EQ(errors[0].Text().find('\n'), std::string::npos);
    }
}

TEST(Mesh, RendererFindsItsNamedMeshOrTheOneBuiltForIt) {
    Content content;
    content.Write("meshes/Crate.json", R"({"type": "Mesh", "parts": [{"shape": "Box"}]})");
    engine::Host host({content.Root(), {}, 0});
    auto* r = engine::CreateObject("Crate")->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(r->MeshAsset(), nullptr);  // no name, nothing looked up
    // Only the name is set, so the lookup happens in MeshAsset itself, and the earlier null must
    // not stick.
    r->mesh = "Crate";
    const engine::Mesh* crate = r->MeshAsset();
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->AssetPath(), "meshes/Crate.json");
    engine::Mesh built;
    r->SetBuiltMesh(&built);
    // The built mesh wins over the name, and its own address comes back, so the caller keeps
    // ownership and must keep it alive.
    EXPECT_EQ(r->MeshAsset(), &built);
    // Brings the named mesh back and also drops the pointer before built, the last local declared,
    // is destroyed.
    r->SetBuiltMesh(nullptr);
    EXPECT_EQ(r->MeshAsset(), crate);
}
