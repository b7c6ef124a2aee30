/*
 * Turns a language code into its display name by searching a fixed table; a code without a row is
 * logged as an error and gives an empty string.
 */
#include "game/ui/localisation/LangueDef.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ui/localisation/LangueCode.h"
#include "game/ui/localisation/LangueName.h"

std::string LangueDef::GetLangueName(std::string_view code) {
    // Each code in LangueModel::OfferedLangues has a row here; a language added there needs one
    // too, or its name comes out empty. The pseudo-language "qps" has none.
    static constexpr std::pair<const char*, const char*> kNames[] = {
        {LangueCode::en_US, LangueName::en_US}, {LangueCode::zh_CN, LangueName::zh_CN},
        {LangueCode::zh_TW, LangueName::zh_TW}, {LangueCode::pt, LangueName::pt},
        {LangueCode::ru, LangueName::ru},       {LangueCode::ja, LangueName::ja},
        {LangueCode::es, LangueName::es},       {LangueCode::ko, LangueName::ko},
        {LangueCode::id, LangueName::id},       {LangueCode::de, LangueName::de},
        {LangueCode::ms, LangueName::ms},       {LangueCode::th, LangueName::th},
        {LangueCode::vi, LangueName::vi},       {LangueCode::ar, LangueName::ar},
        {LangueCode::it, LangueName::it},       {LangueCode::fr, LangueName::fr},
        {LangueCode::tr, LangueName::tr},       {LangueCode::uk, LangueName::uk},
        {LangueCode::pl, LangueName::pl},       {LangueCode::nl, LangueName::nl},
    };
    // Compares characters, not pointers, as `code` is a string_view.
    for (auto& [c, name] : kNames)
        if (code == c) return name;
    eng::Log::Error("@LangueDefine un handle langue name: " + std::string(code));
    return {};
}
