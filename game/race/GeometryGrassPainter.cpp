/*
 * Registers the painting tool's data component with the component registry, so a template's named
 * values land in its fields. Values whose type fits are bound straight to a member, while the flat
 * number lists for the colours and blade lengths pass through converters shared with
 * GeometryFlatGrassland. A list of the wrong size leaves its field at the default and queues a
 * message, which waits until Awake can name the object it belongs to.
 */
#include "game/race/GeometryGrassPainter.h"

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/race/GeometryFlatGrassland.h"

// The `mesh` member has no entry here, so a template cannot set it.
void GeometryGrassPainter::RegisterType() {
    using P = GeometryGrassPainter;
    using G = GeometryFlatGrassland;
    // The strings are the keys that templates use, so a spelling such as "indicies" has to stay as
    // it is even if the member is renamed.
    eng::ComponentRegistry::Main()
        .Register<P>("GeometryGrassPainter")
        .Field("filter", &P::filter)
        .Field("AdjustedColor",
               [](P& p, const std::vector<float>& v) {
                   if (auto c = G::ColorFromList(v))
                       p.AdjustedColor = *c;
                   else
                       p._templateProblems.push_back("AdjustedColor needs 3 or 4 numbers, got " +
                                                     std::to_string(v.size()) + "; it stays white");
               })
        .Field("grassLimit", &P::grassLimit)
        .Field("lastPosition", &P::lastPosition)
        .Field("toolbarInt", &P::toolbarInt)
        .Field("positions", &P::positions)
        .Field("colors",
               [](P& p, const std::vector<float>& v) {
                   // Conversion is all or nothing: 8 numbers give two blades, while 10 numbers
                   // give no list at all rather than two blades and a remainder.
                   if (auto c = G::ColorsFromList(v))
                       p.colors = std::move(*c);
                   else
                       p._templateProblems.push_back("colors needs 4 numbers per blade, got " +
                                                     std::to_string(v.size()) + "; it stays empty");
               })
        .Field("indicies", &P::indicies)
        .Field("normals", &P::normals)
        .Field("length",
               [](P& p, const std::vector<float>& v) {
                   // Two numbers make one blade, so 6 numbers fill three entries and 5 leave the
                   // list empty.
                   if (auto l = G::LengthsFromList(v))
                       p.length = std::move(*l);
                   else
                       p._templateProblems.push_back("length needs 2 numbers per blade, got " +
                                                     std::to_string(v.size()) + "; it stays empty");
               })
        .Field("painting", &P::painting)
        .Field("removing", &P::removing)
        .Field("editing", &P::editing)
        .Field("i", &P::i)
        .Field("sizeWidth", &P::sizeWidth)
        .Field("sizeLength", &P::sizeLength)
        .Field("density", &P::density)
        .Field("normalLimit", &P::normalLimit)
        .Field("rangeR", &P::rangeR)
        .Field("rangeG", &P::rangeG)
        .Field("rangeB", &P::rangeB)
        .Field("hitMask", &P::hitMask)
        .Field("paintMask", &P::paintMask)
        .Field("brushSize", &P::brushSize)
        .Field("mousePos", &P::mousePos)
        .Field("hitPosGizmo", &P::hitPosGizmo)
        .Field("hitPos", &P::hitPos)
        .Field("hitNormal", &P::hitNormal)
        .Field("indi", &P::indi);
}

void GeometryGrassPainter::Awake() {
    for (auto& problem : _templateProblems)
        eng::Log::Error("@GeometryGrassPainter->Awake " + GetGameObject()->Path() + ": " + problem);
    // Emptied after logging, so each problem is reported once.
    _templateProblems.clear();
}
