#pragma once

#include <cstdint>

namespace engine {

// A set of physics layers as bits: bit n stands for layer n (SceneObject::layer(), 0..31).
using LayerSet = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerSet kAllLayers = 0xffffffffu;

// The bit of one layer; 0 for a number outside 0..31.
constexpr LayerSet LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (LayerSet{1} << layer) : LayerSet{0};
}

// The mask of the given layers: LayerMaskOf(8, 14) for ground and trunks.
template <class... Layers>
constexpr LayerSet LayerMaskOf(Layers... layers) {
    return (LayerSet{0} | ... | LayerBit(static_cast<int>(layers)));
}

constexpr bool LayerInMask(int layer, LayerSet mask) { return (LayerBit(layer) & mask) != 0; }

}  // namespace engine
