#!/usr/bin/env python3
"""Writes the bound component classes, the two binders and the expectations table that
`korvel --check-data` compares the packages against; with --check, writes nothing and
lists the files that differ."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, ".."))
import contract  # noqa: E402
import generated_files  # noqa: E402

GENERATOR = "tools/uigen/gen_classes.py"
OUT = os.path.join(generated_files.REPO, "game/ui/framework")
FILES = {}
KINDS = {
    "button": ("uikit::GButton", "uikit/GButton.h"),
    "text": ("uikit::GTextField", "uikit/GTextField.h"),
    "input": ("uikit::GTextInput", "uikit/GTextInput.h"),
    "image": ("uikit::GImage", "uikit/GImage.h"),
    "graph": ("uikit::GGraph", "uikit/GGraph.h"),
    "loader": ("uikit::GLoader", "uikit/GLoader.h"),
    "list": ("uikit::GList", "uikit/GList.h"),
    "component": ("uikit::GComponent", "uikit/GComponent.h"),
    "label": ("uikit::GLabel", "uikit/GLabel.h"),
}
CLASSES = {c[0]: c for c in contract.ITEMS}


def folder(package):
    return package.lower()


def type_of(kind):
    if kind in KINDS:
        return KINDS[kind][0]
    return kind


def include_of(kind):
    if kind in KINDS:
        return KINDS[kind][1]
    if kind in contract.BEHAVIOUR:
        return f"game/ui/windows/{kind}.h"
    return f"game/ui/framework/{folder(CLASSES[kind][1])}/{kind}.h"


def bound_name(cls):
    """The generated class: the class itself, or the base of the hand-written class."""
    return cls + "Base" if cls in contract.BEHAVIOUR else cls


def write(path, text):
    FILES[path] = generated_files.with_banner(GENERATOR, path, text)


def gen_class(entry):
    cls, package, kind, item_id, ctrls, children, trans = entry
    name = bound_name(cls)
    behaviour = name != cls
    item = contract.item_name(cls)
    base, base_inc = KINDS[kind]
    fwd = sorted({k for _, k in children if k not in KINDS})
    uik = sorted({type_of(k).split("::")[1] for _, k in children if k in KINDS})
    about = (f'// "{item}" of the {package} package with its named parts; {cls} (game/ui/windows) adds what it does.'
             if behaviour else f'// "{item}" of the {package} package with its named parts.')
    h = ["#pragma once", about, "#include <memory>", "", f'#include "{base_inc}"', ""]
    h.append("namespace uikit {")
    for t in sorted(set(uik) | ({"Controller"} if ctrls else set()) | ({"Transition"} if trans else set())):
        h.append(f"class {t};")
    h.append("}")
    h.append("class GameThemeControllerProxy;")
    for f in fwd:
        h.append(f"class {f};")
    h += ["", f"class {name} : public {base} {{", "public:",
          f'    static constexpr const char* URL = "{contract.url(package, item_id)}";']
    if not behaviour:
        h.append(f"    static std::unique_ptr<{cls}> CreateInstance();")
    h += ["", f"    {name}();", f"    ~{name}() override;", ""]
    for c in ctrls:
        h.append(f"    uikit::Controller* {c} = nullptr;")
    for n, k in children:
        h.append(f"    {type_of(k)}* {n} = nullptr;")
    for t in trans:
        h.append(f"    uikit::Transition* {t} = nullptr;")
    h += ["", "protected:", "    void OnConstruct() override;", "", "private:",
          "    std::unique_ptr<GameThemeControllerProxy> _themeProxy;", "};", ""]
    incs = sorted({f'#include "{include_of(k)}"' for _, k in children})
    if ctrls:
        incs.append('#include "uikit/Controller.h"')
    if trans:
        incs.append('#include "uikit/Transition.h"')
    c = [f'#include "game/ui/framework/{folder(package)}/{name}.h"', "",
         '#include "game/ui/framework/GameThemeControllerProxy.h"', '#include "game/ui/framework/UIBind.h"']
    c += sorted(set(incs)) + ["", f"{name}::{name}() = default;", "", f"{name}::~{name}() = default;", ""]
    if not behaviour:
        c += [f"std::unique_ptr<{cls}> {cls}::CreateInstance() {{",
              f'    return UIBind::Create<{cls}>("{package}", "{item}");', "}", ""]
    c += [f"void {name}::OnConstruct() {{", f"    {base}::OnConstruct();"]
    for n in ctrls:
        c.append(f'    {n} = UIBind::Controller(*this, "{n}");')
    for n, k in children:
        c.append(f'    {n} = UIBind::Child<{type_of(k)}>(*this, "{n}");')
    for n in trans:
        c.append(f'    {n} = UIBind::Transition(*this, "{n}");')
    c += ["    _themeProxy = std::make_unique<GameThemeControllerProxy>(this);", "}", ""]
    d = f"{OUT}/{folder(package)}"
    write(f"{d}/{name}.h", "\n".join(h))
    write(f"{d}/{name}.cpp", "\n".join(c))


def gen_binder(package):
    name = f"{package}Binder"
    entries = [e for e in contract.ITEMS if e[1] == package]
    h = ["#pragma once", f"// Binds every component class of the {package} package to its item URL.",
         f"class {name} {{", "public:", "    static void BindAll();", "};", ""]
    c = [f'#include "game/ui/framework/{name}.h"', "", '#include "uikit/ObjectFactory.h"']
    c += sorted(f'#include "{include_of(e[0])}"' for e in entries)
    c += ["", f"void {name}::BindAll() {{"]
    c += [f"    uikit::ObjectFactory::SetExtension<{e[0]}>({e[0]}::URL);" for e in entries]
    c += ["}", ""]
    write(f"{OUT}/{name}.h", "\n".join(h))
    write(f"{OUT}/{name}.cpp", "\n".join(c))


def gen_expectations():
    c = ['#include "game/ui/framework/UIClassExpectations.h"', "",
         "const std::vector<UIClassExpectation>& UIClassExpectations::All() {",
         "    static const std::vector<UIClassExpectation> all = {"]
    for cls, package, kind, item_id, ctrls, children, trans in contract.ITEMS:
        ch = ", ".join(f'{{"{n}", "{k}"}}' for n, k in children)
        ct = ", ".join(f'"{n}"' for n in ctrls)
        tr = ", ".join(f'"{n}"' for n in trans)
        c.append(f'        {{"{cls}", "{package}", "{contract.item_name(cls)}", "{kind}", '
                 f'"{contract.url(package, item_id)}", {{{ct}}}, {{{ch}}}, {{{tr}}}}},')
    c += ["    };", "    return all;", "}", ""]
    write(f"{OUT}/UIClassExpectations.cpp", "\n".join(c))


def main():
    check = generated_files.check_requested(__doc__)
    for e in contract.ITEMS:
        gen_class(e)
    gen_binder("Lobby")
    gen_binder("Preload")
    gen_expectations()
    srcs = sorted(f"{folder(e[1])}/{bound_name(e[0])}.cpp" for e in contract.ITEMS)
    write(f"{OUT}/GeneratedSources.cmake",
          "set(KORVEL_UI_BOUND_SOURCES\n" + "".join(f"  ${{CMAKE_CURRENT_LIST_DIR}}/{s}\n" for s in srcs) + ")\n")
    owned = [os.path.join(OUT, folder(p)) for p in contract.PACKAGE_IDS]
    return generated_files.sync(GENERATOR, FILES, check, owned)


if __name__ == "__main__":
    sys.exit(main())
