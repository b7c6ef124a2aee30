/*
 * Holds the JSON text of the package that the UI tests load, and the routine that empties the
 * toolkit's shared state between tests. Fixtures call ResetUi, pass the text to
 * UIPackage::AddPackageFromText, and call ResetUi again when the test ends. The items build on
 * each other: Row serves as the button in Panel, Pane and Frame and as the row of Panel's list,
 * and Pane uses Frame as its label. A change to Row therefore shows up in all of them.
 */
#include "UiTestPackage.h"

#include "uikit/GRoot.h"
#include "uikit/GTween.h"
#include "uikit/ObjectFactory.h"
#include "uikit/StringsSource.h"
#include "uikit/UIConfig.h"
#include "uikit/UIPackage.h"

namespace test {

const std::string& UiTestPackageJson() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Tests rely on exact values in here, such as the ids that form URLs, the sprite's 64
    // by 64 rect, and the linear alpha of tShow, which is 0.25 after a quarter second.
    static const std::string json = R"({
  "name": "Test", "id": "tst0",
  "atlases": {"main": "UI/Test_atlas0"},
  "sprites": {"coin": {"atlas": "main", "rect": [0, 0, 64, 64]}},
  "items": [
    {"name": "Row", "id": "row1", "type": "button", "size": [200, 88],
     "controllers": [{"name": "button", "pages": ["up", "down"]}],
     "children": [
       {"type": "graph", "name": "bg", "size": [200, 88], "fillColor": "#ff3366cc", "cornerRadius": 20,
        "gears": [{"kind": "look", "controller": "button", "values": {"down": {"alpha": 0.5}}}]},
       {"type": "text", "name": "title", "xy": [10, 20], "text": "row", "fontSize": 30}
     ]},
    {"name": "Panel", "id": "pan1", "size": [640, 1136],
     "controllers": [{"name": "ctrlState", "pages": ["idle", "run", "end"], "selected": 0}],
     "children": [
       {"type": "graph", "name": "imgBg", "size": [640, 1136], "fillColor": "#ff202040",
        "relations": [{"target": "root", "type": "size"}]},
       {"type": "text", "name": "lblTitle", "xy": [20, 30], "text": "Hello",
        "gears": [{"kind": "text", "controller": "ctrlState", "values": {"end": "Bye"}}]},
       {"type": "image", "name": "imgCoin", "src": "coin", "xy": [100, 100],
        "gears": [{"kind": "display", "controller": "ctrlState", "pages": ["run"]},
                  {"kind": "xy", "controller": "ctrlState", "values": {"run": [300, 400]}}]},
       {"type": "button", "name": "btnGo", "src": "Row", "xy": [220, 900]},
       {"type": "input", "name": "lblLevel", "xy": [20, 200], "size": [200, 60], "restrict": "digits", "maxLength": 3},
       {"type": "list", "name": "lstRows", "xy": [0, 300], "size": [640, 400], "defaultItem": "Row", "lineGap": 10}
     ],
     "transitions": [
       {"name": "tShow", "labels": {"half": 0.5},
        "tracks": [{"target": "imgCoin", "property": "alpha",
                    "keys": [{"time": 0, "value": 0, "ease": "linear"}, {"time": 1, "value": 1}]},
                   {"target": "imgCoin", "property": "scale",
                    "keys": [{"time": 0, "value": [0, 0], "ease": "backOut"}, {"time": 1, "value": [1, 1]}]}]}
     ]},
    {"name": "Pane", "id": "pane", "size": [400, 300],
     "children": [
       {"type": "label", "name": "frame", "src": "Frame"},
       {"type": "button", "name": "btnOk", "src": "Row", "xy": [100, 150]}
     ]},
    {"name": "Frame", "id": "frm1", "type": "label", "size": [400, 300],
     "children": [{"type": "graph", "name": "imgBangs", "size": [400, 30]},
                  {"type": "button", "name": "btnClose", "src": "Row", "xy": [300, 0]}]}
  ]
})";
    return json;
}

void ResetUi() {
    // The root goes before the packages, so nothing on it is left standing on a package already
    // removed.
    uikit::GRoot::ResetInstance();
    uikit::UIPackage::RemoveAllPackages();
    // A binding left over would make the next test's SetExtension for the same URL fail.
    uikit::ObjectFactory::ClearExtensions();
    // Leftover translations would replace texts such as "Hello" in panels that later tests build.
    uikit::StringsSource::Clear();
    uikit::GTween::KillAll();
    uikit::UIConfig::Reset();
}

} // namespace test
