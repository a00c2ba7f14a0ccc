/*
 * Turns a binary glTF file into a SkinnedModel. Load parses the file and hands it to a Converter,
 * which picks the first node with both a mesh and a skin and then reads skeleton, mesh and clips
 * in that order. The skeleton step fills two maps, and the later steps need them to translate the
 * file's joint and node numbers into the model's parents-first order. Vertex, index, key and
 * matrix data pass through AccessorReader, which compares an accessor's extent with its buffer
 * once, on construction. Content that cannot be used ends the load with a ContentError that starts
 * with the file's path.
 */
#include "engine/model/ModelFile.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/scene/ContentError.h"

namespace engine {
namespace {

// Reads an accessor as floats (normalized integers become 0..1), `width` per element.
class AccessorReader {
public:
    // Follows accessor, view and buffer, testing each index before it is used. The reader keeps
    // pointers into the model, which must outlive it and stay unchanged meanwhile.
    AccessorReader(const tinygltf::Model& model, int index, const std::string& where) : where_(where) {
        if (index < 0 || index >= static_cast<int>(model.accessors.size())) Fail("missing accessor");
        accessor_ = &model.accessors[static_cast<std::size_t>(index)];
        if (accessor_->bufferView < 0 || accessor_->bufferView >= static_cast<int>(model.bufferViews.size()))
            Fail("accessor without data");
        const auto& view = model.bufferViews[static_cast<std::size_t>(accessor_->bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) Fail("view without buffer");
        const auto& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
        width_ = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor_->type));
        component_ = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor_->componentType));
        if (width_ <= 0 || component_ <= 0) Fail("unknown accessor type");
        // The view's own stride, or the packed element size if the view gives none; tinygltf
        // returns -1 for a stride that is no multiple of the component size.
        stride_ = accessor_->ByteStride(view);
        if (stride_ <= 0) Fail("bad stride");
        start_ = view.byteOffset + accessor_->byteOffset;
        const std::size_t count = accessor_->count;
        // The last element needs only its own bytes, not a whole stride, so interleaved data may
        // end right after it. Start 12, stride 32, three elements of three floats: 12 + 2 * 32 +
        // 12 = 88 bytes. A count of 0 is split off because count - 1 would wrap around.
        const std::size_t need = count == 0 ? 0
                                            : start_ + (count - 1) * static_cast<std::size_t>(stride_) +
                                                  static_cast<std::size_t>(width_ * component_);
        // Both limits are tested, since a view's declared length may itself reach past the buffer.
        if (need > buffer.size() || need > view.byteOffset + view.byteLength) Fail("accessor outside its buffer");
        data_ = buffer.data();
    }

    std::size_t count() const { return accessor_->count; }
    int width() const { return width_; }

    // The caller must keep element below count() and component below width(); neither is checked
    // here.
    float Get(std::size_t element, int component) const {
        const unsigned char* p = data_ + start_ + element * static_cast<std::size_t>(stride_) +
                                 static_cast<std::size_t>(component * component_);
        switch (accessor_->componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return Read<float>(p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Scaled(Read<std::uint8_t>(p), 255.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Scaled(Read<std::uint16_t>(p), 65535.0f);
            // Not scaled even when normalized. Above 2^24 a float no longer holds every integer
            // exactly.
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return static_cast<float>(Read<std::uint32_t>(p));
            case TINYGLTF_COMPONENT_TYPE_BYTE: return Scaled(Read<std::int8_t>(p), 127.0f);
            case TINYGLTF_COMPONENT_TYPE_SHORT: return Scaled(Read<std::int16_t>(p), 32767.0f);
            default: Fail("unknown component type");
        }
        return 0;
    }
    // Integers as they are (indices, joint numbers).
    std::uint32_t Index(std::size_t element, int component) const {
        const unsigned char* p = data_ + start_ + element * static_cast<std::size_t>(stride_) +
                                 static_cast<std::size_t>(component * component_);
        switch (accessor_->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Read<std::uint8_t>(p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Read<std::uint16_t>(p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Read<std::uint32_t>(p);
            default: Fail("indices must be unsigned integers");
        }
        return 0;
    }

private:
    template <class T>
    static T Read(const unsigned char* p) {
        T value;
        // Copied bytewise because p need not be aligned for T.
        std::memcpy(&value, p, sizeof(T));
        return value;
    }
    template <class T>
    float Scaled(T value, float top) const {
        // The top is the type's largest value, so an unsigned byte of 128 gives 128 / 255, about
        // 0.502. A signed byte of -128 would give about -1.008, hence the lower bound of -1.
        return accessor_->normalized ? std::max(static_cast<float>(value) / top, -1.0f) : static_cast<float>(value);
    }
    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(where_ + ": " + what); }

    std::string where_;
    const tinygltf::Accessor* accessor_ = nullptr;
    const unsigned char* data_ = nullptr;
    std::size_t start_ = 0;
    int width_ = 0;
    int component_ = 0;
    int stride_ = 0;
};

// A node carries either a whole matrix or separate parts. Parts it leaves out keep JointPose's
// defaults, which together are the identity.
JointPose PoseOf(const tinygltf::Node& node) {
    JointPose pose;
    if (node.matrix.size() == 16) {
        Matrix4 m = glm::make_mat4(node.matrix.data());
        // The first three columns are the rotated axes times their scale and the fourth is the
        // translation. A column's length is therefore the scale, and dividing by it leaves the
        // pure rotation. This presumes a matrix composed of translation, rotation and positive
        // scale.
        pose.translation = Vector3(m[3]);
        pose.scale = Vector3(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
        pose.rotation = glm::quat_cast(Matrix4(
            glm::mat3(Vector3(m[0]) / pose.scale.x, Vector3(m[1]) / pose.scale.y, Vector3(m[2]) / pose.scale.z)));
        return pose;
    }
    if (node.translation.size() == 3)
        pose.translation = Vector3(node.translation[0], node.translation[1], node.translation[2]);
    // glTF stores quaternions as x, y, z, w, while this constructor takes w first.
    if (node.rotation.size() == 4)
        pose.rotation = Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                   static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    if (node.scale.size() == 3) pose.scale = Vector3(node.scale[0], node.scale[1], node.scale[2]);
    return pose;
}

// Read from the right: scale, then rotation, then translation, the order glTF defines for a node.
Matrix4 MatrixOf(const JointPose& p) {
    return glm::translate(Matrix4(1), p.translation) * glm::mat4_cast(p.rotation) * glm::scale(Matrix4(1), p.scale);
}

// Refers to the parsed file without owning it, so that file must outlive the converter.
class Converter {
public:
    Converter(const tinygltf::Model& gltf, std::string where) : gltf_(gltf), where_(std::move(where)) {}

    std::shared_ptr<SkinnedModel> Convert(const std::string& name) {
        auto model = std::make_shared<SkinnedModel>();
        model->name = name;
        const int meshNode = FindSkinnedNode();
        const tinygltf::Node& node = gltf_.nodes[static_cast<std::size_t>(meshNode)];
        ReadSkeleton(gltf_.skins[static_cast<std::size_t>(node.skin)], *model);
        ReadMesh(gltf_.meshes[static_cast<std::size_t>(node.mesh)], *model);
        ReadClips(*model);
        return model;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(where_ + ": " + what); }

    // Takes the first match in file order. A node whose mesh or skin index is out of range is
    // passed over like one that has none, so Convert can use both indices unchecked.
    int FindSkinnedNode() const {
        for (std::size_t i = 0; i < gltf_.nodes.size(); ++i) {
            const tinygltf::Node& n = gltf_.nodes[i];
            if (n.mesh >= 0 && n.skin >= 0 && n.mesh < static_cast<int>(gltf_.meshes.size()) &&
                n.skin < static_cast<int>(gltf_.skins.size()))
                return static_cast<int>(i);
        }
        Fail("no skinned mesh");
    }

    void ReadSkeleton(const tinygltf::Skin& skin, SkinnedModel& model) {
        const std::size_t n = skin.joints.size();
        // Vertices store joint numbers in 16 bits, so this limit keeps the narrowing cast in
        // ReadMesh lossless.
        if (n == 0 || n > 0xffff) Fail("a skin needs between 1 and 65535 joints");
        // glTF nodes list only their children, so the lists are inverted here to get parents; -1
        // marks a node without one. If two nodes claim the same child, the later one wins.
        std::vector<int> parentNode(gltf_.nodes.size(), -1);
        for (std::size_t i = 0; i < gltf_.nodes.size(); ++i) {
            for (int child : gltf_.nodes[i].children) {
                if (child >= 0 && child < static_cast<int>(gltf_.nodes.size()))
                    parentNode[static_cast<std::size_t>(child)] = static_cast<int>(i);
            }
        }
        // Lets a node number be recognised as a joint, giving its position in the skin's own list.
        std::map<int, int> skinIndexOfNode;
        for (std::size_t j = 0; j < n; ++j) {
            const int node = skin.joints[j];
            if (node < 0 || node >= static_cast<int>(gltf_.nodes.size())) Fail("a joint names no node");
            skinIndexOfNode[node] = static_cast<int>(j);
        }
        // Parents first: a joint's depth below the skeleton decides its place.
        std::vector<int> depth(n, 0);
        // Counts only those ancestors that are joints themselves. The guard ends the walk after as
        // many steps as there are nodes, so a parent loop in a malformed file cannot hang the
        // load.
        for (std::size_t j = 0; j < n; ++j) {
            int p = parentNode[static_cast<std::size_t>(skin.joints[j])];
            for (int guard = 0; p >= 0 && guard < static_cast<int>(gltf_.nodes.size()); ++guard) {
                if (skinIndexOfNode.count(p)) ++depth[j];
                p = parentNode[static_cast<std::size_t>(p)];
            }
        }
        std::vector<int> order(n);
        for (std::size_t j = 0; j < n; ++j) order[j] = static_cast<int>(j);
        // order[k] names the skin joint that goes to place k. A child's depth is one more than its
        // parent joint's, so the parent sorts first; the stable sort keeps the skin's order among
        // equals. Depths 2, 0, 1 give the order 1, 2, 0.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return depth[static_cast<std::size_t>(a)] < depth[static_cast<std::size_t>(b)];
        });
        skinToJoint_.assign(n, 0);
        // The inverse of order: from 1, 2, 0 it becomes 2, 0, 1, so skin joint 0 is found at place
        // 2.
        for (std::size_t k = 0; k < n; ++k) skinToJoint_[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
        // A skin without these matrices keeps identities, which is glTF's default.
        std::vector<Matrix4> inverseBind(n, Matrix4(1));
        if (skin.inverseBindMatrices >= 0) {
            AccessorReader r(gltf_, skin.inverseBindMatrices, where_);
            // Matrices beyond the joint count are accepted and ignored; fewer would leave joints
            // unbound.
            if (r.count() < n || r.width() != 16) Fail("too few inverse bind matrices");
            for (std::size_t j = 0; j < n; ++j) {
                float m[16];
                for (int c = 0; c < 16; ++c) m[c] = r.Get(j, c);
                // Still in the skin's order, as in the file; the loop below looks it up by j while
                // filling place k.
                inverseBind[j] = glm::make_mat4(m);
            }
        }
        model.joints.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t j = static_cast<std::size_t>(order[k]);
            const int node = skin.joints[j];
            ModelJoint& joint = model.joints[k];
            joint.name = gltf_.nodes[static_cast<std::size_t>(node)].name;
            joint.rest = PoseOf(gltf_.nodes[static_cast<std::size_t>(node)]);
            joint.inverseBind = inverseBind[j];
            const int parent = parentNode[static_cast<std::size_t>(node)];
            // Keys are valid node numbers, so a parent of -1 finds nothing and the joint becomes a
            // root, as does a joint whose parent node is not in the skin.
            auto it = skinIndexOfNode.find(parent);
            joint.parent = it != skinIndexOfNode.end() ? skinToJoint_[static_cast<std::size_t>(it->second)] : -1;
            if (joint.parent < 0) model.base = GlobalOf(parent, parentNode);
            jointOfNode_[node] = static_cast<int>(k);
        }
    }

    // Multiplies each ancestor's matrix on the left, so a node A below a root B gives B * A. A
    // node of -1 gives the identity, and the guard bounds the walk against parent loops.
    Matrix4 GlobalOf(int node, const std::vector<int>& parentNode) const {
        Matrix4 m(1);
        for (int guard = 0; node >= 0 && guard < static_cast<int>(gltf_.nodes.size()); ++guard) {
            m = MatrixOf(PoseOf(gltf_.nodes[static_cast<std::size_t>(node)])) * m;
            node = parentNode[static_cast<std::size_t>(node)];
        }
        return m;
    }

    // Gathers all primitives into one vertex list and one index list. Each primitive numbers its
    // vertices from 0, so its indices are shifted by the vertices already stored.
    void ReadMesh(const tinygltf::Mesh& mesh, SkinnedModel& model) {
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) Fail("only triangles are drawn");
            // An absent attribute gives -1, which AccessorReader rejects, so optional attributes
            // must be tested before a reader is made for them.
            const auto attribute = [&](const char* key) {
                auto it = primitive.attributes.find(key);
                return it == primitive.attributes.end() ? -1 : it->second;
            };
            if (attribute("POSITION") < 0 || attribute("JOINTS_0") < 0 || attribute("WEIGHTS_0") < 0)
                Fail("a primitive needs positions, joints and weights");
            AccessorReader positions(gltf_, attribute("POSITION"), where_);
            AccessorReader joints(gltf_, attribute("JOINTS_0"), where_);
            AccessorReader weights(gltf_, attribute("WEIGHTS_0"), where_);
            const std::size_t count = positions.count();
            // The loop below reads all three accessors at the same element, so their counts must
            // agree.
            if (joints.count() != count || weights.count() != count || positions.width() < 3 || joints.width() != 4 ||
                weights.width() != 4)
                Fail("vertex attributes do not match");
            const std::size_t first = model.vertices.size();
            model.vertices.resize(first + count);
            for (std::size_t i = 0; i < count; ++i) {
                ModelVertex& v = model.vertices[first + i];
                v.position = Vector3(positions.Get(i, 0), positions.Get(i, 1), positions.Get(i, 2));
                for (int c = 0; c < 4; ++c) {
                    const std::uint32_t skinJoint = joints.Index(i, c);
                    // This applies to slots of weight 0 as well, because every slot's number is
                    // looked up in skinToJoint_.
                    if (skinJoint >= skinToJoint_.size()) Fail("a vertex names a joint the skin lacks");
                    v.joints[static_cast<std::size_t>(c)] =
                        static_cast<std::uint16_t>(skinToJoint_[static_cast<std::size_t>(skinJoint)]);
                    v.weights[c] = weights.Get(i, c);
                }
                const float total = v.weights.x + v.weights.y + v.weights.z + v.weights.w;
                // Scales the weights to a sum of 1, which the blending of joint matrices relies
                // on: 0.5, 0.3, 0, 0 becomes 0.625, 0.375, 0, 0. A vertex without any weight
                // follows its first joint alone.
                v.weights = total > 0 ? v.weights / total : Vector4(1, 0, 0, 0);
                model.radius = std::max(model.radius, glm::length(v.position));
            }
            // Without normals the vertices keep ModelVertex's default, pointing along +Y.
            if (int normals = attribute("NORMAL"); normals >= 0) {
                AccessorReader r(gltf_, normals, where_);
                if (r.count() != count) Fail("normals do not match the positions");
                for (std::size_t i = 0; i < count; ++i)
                    model.vertices[first + i].normal = Vector3(r.Get(i, 0), r.Get(i, 1), r.Get(i, 2));
            }
            // Without colours the vertices stay white; colours of three components get an alpha of
            // 1.
            if (int colours = attribute("COLOR_0"); colours >= 0) {
                AccessorReader r(gltf_, colours, where_);
                if (r.count() != count || r.width() < 3) Fail("colours do not match the positions");
                for (std::size_t i = 0; i < count; ++i)
                    model.vertices[first + i].colour =
                        Vector4(r.Get(i, 0), r.Get(i, 1), r.Get(i, 2), r.width() == 4 ? r.Get(i, 3) : 1.0f);
            }
            if (primitive.indices < 0) Fail("a primitive needs indices");
            AccessorReader indices(gltf_, primitive.indices, where_);
            if (indices.count() % 3 != 0) Fail("indices are not whole triangles");
            for (std::size_t i = 0; i < indices.count(); ++i) {
                const std::uint32_t index = indices.Index(i, 0);
                // Tested against this primitive's own vertices, before the shift. With first 100
                // and count 50, index 49 is stored as 149 and index 50 is refused.
                if (index >= count) Fail("an index points past the vertices");
                model.indices.push_back(static_cast<std::uint32_t>(first) + index);
            }
        }
        // Catches a mesh without primitives as well as one whose index lists are all empty.
        if (model.indices.empty()) Fail("the mesh has no triangles");
    }

    // Converts each animation into a clip with one track per channel that moves a joint. A clip
    // with no such channel is still kept, with no tracks and a duration of 0.
    void ReadClips(SkinnedModel& model) {
        for (const tinygltf::Animation& animation : gltf_.animations) {
            ModelClip clip;
            clip.name = animation.name;
            for (const tinygltf::AnimationChannel& channel : animation.channels) {
                auto joint = jointOfNode_.find(channel.target_node);
                if (joint == jointOfNode_.end()) continue;  // not part of the skeleton
                if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()))
                    Fail("a channel without sampler");
                const tinygltf::AnimationSampler& sampler =
                    animation.samplers[static_cast<std::size_t>(channel.sampler)];
                // Cubic-spline output holds two tangents besides the value for each key, which
                // does not fit the one value per key read below.
                if (sampler.interpolation == "CUBICSPLINE") Fail("cubic-spline keys are not read");
                ModelTrack track;
                track.joint = joint->second;
                if (channel.target_path == "translation") {
                    track.path = ModelTrack::Path::Translation;
                } else if (channel.target_path == "rotation") {
                    track.path = ModelTrack::Path::Rotation;
                } else if (channel.target_path == "scale") {
                    track.path = ModelTrack::Path::Scale;
                } else {
                    continue;  // morph weights
                }
                AccessorReader times(gltf_, sampler.input, where_);
                AccessorReader values(gltf_, sampler.output, where_);
                // ModelTrack::Sample uses one index for both lists, so they must be equally long.
                if (values.count() != times.count()) Fail("keys and values do not match in " + clip.name);
                for (std::size_t i = 0; i < times.count(); ++i) {
                    const float t = times.Get(i, 0);
                    // Sample searches the times by bisection and needs them ascending. Equal
                    // neighbours pass, and act as a jump from one value to the next.
                    if (!track.times.empty() && t < track.times.back()) Fail("key times go back in " + clip.name);
                    track.times.push_back(t);
                    Vector4 v(0);
                    // Three-component values leave w at 0; rotations fill all four, in the order
                    // x, y, z, w.
                    for (int c = 0; c < std::min(values.width(), 4); ++c) v[c] = values.Get(i, c);
                    track.values.push_back(v);
                    clip.duration = std::max(clip.duration, t);
                }
                clip.tracks.push_back(std::move(track));
            }
            model.clips.push_back(std::move(clip));
        }
    }

    const tinygltf::Model& gltf_;
    std::string where_;
    // Place in model.joints for each position in the skin's list; vertices name joints by the
    // latter.
    std::vector<int> skinToJoint_;
    // Place in model.joints for each joint's node number; animation channels target nodes.
    std::map<int, int> jointOfNode_;
};

}  // namespace

std::shared_ptr<const SkinnedModel> ModelFile::Load(const std::string& path, const std::string& name) {
    tinygltf::TinyGLTF reader;
    // Images are not used: the textures come from the renderer's materials.
    reader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
                             int, void*) { return true; },
                          nullptr);
    tinygltf::Model gltf;
    std::string error, warning;
    if (!reader.LoadBinaryFromFile(&gltf, &error, &warning, path)) throw ContentError(path + ": " + error);
    // The converter only borrows gltf, and the finished model holds copies, so the parsed file can
    // be dropped on return.
    return Converter(gltf, path).Convert(name);
}

}  // namespace engine
