#include "engine/render/gl/ShaderSource.h"

namespace eng {
namespace {

constexpr std::string_view kGl33 = "#version 330 core\n";
// ES has no default float precision in fragment shaders.
constexpr std::string_view kGles3 = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Skips blanks and a leading "#version ..." line, and the precision lines that our own
// ES header adds right after it.
std::string_view WithoutHeader(std::string_view body) {
    auto skipBlank = [&] {
        while (!body.empty() && (body.front() == ' ' || body.front() == '\t' || body.front() == '\n' ||
                                 body.front() == '\r'))
            body.remove_prefix(1);
    };
    auto dropLine = [&] {
        const auto end = body.find('\n');
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    };
    skipBlank();
    if (!body.starts_with("#version")) return body;
    dropLine();
    while (body.starts_with("precision highp float;") || body.starts_with("precision highp int;")) dropLine();
    return body;
}

} // namespace

std::string_view ShaderSource::Header(GlslTarget target) { return target == GlslTarget::Gles3 ? kGles3 : kGl33; }

std::string ShaderSource::ForTarget(std::string_view body, GlslTarget target) {
    std::string out(Header(target));
    out += WithoutHeader(body);
    return out;
}

} // namespace eng
