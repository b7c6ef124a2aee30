/*
 * Feeds hand-made draw lists to UiMeshBuilder and checks the batches and vertices that come out.
 * Textures come from a lambda that returns a made-up size for each material, so no image is
 * loaded. Add gives the items one common size and clip, and the tests vary kind, material,
 * clipping and fill.
 */
#include <gtest/gtest.h>

#include "uikit/DrawList.h"
#include "uikit/render/UiMeshBuilder.h"

namespace {

using namespace uikit;

DrawItem& Add(DrawList& list, DrawKind kind, uint32_t material, bool clipped = false) {
    DrawItem& item = list.Add(kind, material);
    item.size = {100, 50};
    item.clipped = clipped;
    item.clip = {0, 0, 200, 200};
    return item;
}

TEST(UiMeshBuilder, ShapesJoinAnyBatchAndBatchesBreakOnAtlasOrClip) {
    const uint32_t atlasA = DrawList::Material("tex:UI/A"), atlasB = DrawList::Material("tex:UI/B");
    UiMeshBuilder builder(nullptr, [](uint32_t material) { return UiTexture{material, {256, 256}}; });
    DrawList list;
    Add(list, DrawKind::Graph, DrawList::ShapeMaterial());
    Add(list, DrawKind::Sprite, atlasA);
    Add(list, DrawKind::Graph, DrawList::ShapeMaterial());
    Add(list, DrawKind::Sprite, atlasA);
    builder.Build(list);
    ASSERT_EQ(builder.Batches().size(), 1u);
    // Four quads of two triangles, six indices each. The shape ahead of the first sprite shares
    // its batch too.
    EXPECT_EQ(builder.Batches()[0].count, 4u * 6u);

    Add(list, DrawKind::Sprite, atlasB);
    Add(list, DrawKind::Sprite, atlasB, true);
    builder.Build(list);
    ASSERT_EQ(builder.Batches().size(), 3u);
    EXPECT_EQ(builder.Batches()[1].texture, atlasB);
    EXPECT_TRUE(builder.Batches()[2].clipped);
    // Build starts afresh: six items give 24 vertices, although four of them were built before.
    EXPECT_EQ(builder.Vertices().size(), 6u * 4u);
}

TEST(UiMeshBuilder, FillsCutTheQuadAndItsTextureTogether) {
    UiMeshBuilder builder(nullptr, [](uint32_t material) { return UiTexture{material, {200, 100}}; });
    DrawList list;
    DrawItem& item = Add(list, DrawKind::Sprite, DrawList::Material("tex:UI/A"));
    // In texels of a 200 by 100 texture, so u and v both run from 0 to 0.5. Cutting the top three
    // quarters moves the upper v to 0.375.
    item.uv = {0, 0, 100, 50};
    item.fillMethod = FillMethod::Vertical;
    item.fillAmount = 0.25f;
    builder.Build(list);
    const auto& v = builder.Vertices();
    ASSERT_EQ(v.size(), 4u);
    // The bottom quarter shows: y from 37.5 to 50, v from 0.375 to 0.5 of the texture.
    EXPECT_FLOAT_EQ(v[0].y, 37.5f);
    EXPECT_FLOAT_EQ(v[2].y, 50.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.375f);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
}

} // namespace
