#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

struct State {
    fs::path package;
    fs::path overlay;
    std::mutex nextFrameMutex;
    std::vector<std::function<void()>> nextFrame;
};

State& S() {
    static State state;
    return state;
}

const std::vector<std::string> kTextExtensions = {".json", ".txt", ".xml", ".bytes"};

} // namespace

void Resources::SetRoots(fs::path packageRoot, fs::path overlayRoot) {
    S().package = std::move(packageRoot);
    S().overlay = std::move(overlayRoot);
}

const fs::path& Resources::PackageRoot() { return S().package; }
const fs::path& Resources::OverlayRoot() { return S().overlay; }
const std::vector<std::string>& Resources::TextExtensions() { return kTextExtensions; }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    // No part may climb: split on '/' by hand, as paths are checked on every load.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    for (const fs::path* root : {&S().overlay, &S().package}) {
        if (root->empty()) continue;
        for (auto& ext : extensions) {
            fs::path candidate = *root / (std::string(path) + ext);
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path, const std::vector<std::string>& extensions) {
    auto file = Resolve(path, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Warning("@Resources->LoadText cannot read " + file->string());
        return std::nullopt;
    }
    // Read in one go where the size is known; a stream of unknown length is read to its end.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<size_t>(in.gcount()));
        if (in.gcount() == size) return text;
    }
    in.clear();
    in.seekg(static_cast<std::streamoff>(text.size()), std::ios::beg);
    std::ostringstream ss;
    ss << in.rdbuf();
    return text + ss.str();
}

std::vector<std::string> Resources::List(std::string_view folder, const std::vector<std::string>& extensions) {
    std::set<std::string> found;
    if (!IsSafePath(folder)) return {};
    for (const fs::path* root : {&S().overlay, &S().package}) {
        if (root->empty()) continue;
        std::error_code ec;
        fs::path dir = *root / std::string(folder);
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            auto ext = it->path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
            auto rel = fs::relative(it->path(), *root, ec);
            rel.replace_extension();
            found.insert(rel.generic_string());
        }
    }
    return {found.begin(), found.end()};
}

void Resources::RunNextFrame(std::function<void()> work) {
    std::lock_guard lock(S().nextFrameMutex);
    S().nextFrame.push_back(std::move(work));
}

void Resources::PumpNextFrame() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(S().nextFrameMutex);
        batch.swap(S().nextFrame);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(std::string("@Resources->PumpNextFrame ") + e.what());
        }
    }
}

size_t Resources::PendingNextFrame() {
    std::lock_guard lock(S().nextFrameMutex);
    return S().nextFrame.size();
}

} // namespace eng
