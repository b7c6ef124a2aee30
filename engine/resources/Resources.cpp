/*
 * Finds and reads resource files by extensionless path under two roots, the overlay being searched
 * before the package, and keeps a queue of work for the next frame. All calls share one
 * process-wide state. While the files are declared fixed, resolved paths and texts are answered
 * from caches, misses included; otherwise every lookup goes to disk. The caches and the queue have
 * a mutex each.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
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
    // While the files are fixed: what each path and extension list resolved to and read as.
    bool fixed = false;
    std::mutex cacheMutex;
    // An empty optional records a lookup that found nothing, so a missing file is not searched for
    // again until ForgetFiles runs.
    std::map<std::string, std::optional<fs::path>, std::less<>> resolved;
    std::map<std::string, std::optional<std::string>, std::less<>> texts;
};

State& S() {
    // Built on first use, so it does not depend on the initialisation order of other files'
    // globals.
    static State state;
    return state;
}

const std::vector<std::string> kTextExtensions = {".json", ".txt", ".xml", ".bytes"};

void ForgetFiles() {
    std::lock_guard lock(S().cacheMutex);
    S().resolved.clear();
    S().texts.clear();
}

std::string CacheKey(std::string_view path, const std::vector<std::string>& extensions) {
    // The line break keeps lists apart that would otherwise join to the same key: {".a", ".b"} and
    // {".a.b"}.
    std::string key(path);
    for (auto& ext : extensions) key += '\n' + ext;
    return key;
}

std::optional<fs::path> ResolveNow(std::string_view path, const std::vector<std::string>& extensions) {
    // The root outranks the extension: with .json listed before .txt, an overlay a.txt still wins
    // over a package a.json.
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

std::optional<std::string> ReadNow(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("@Resources->LoadText cannot read " + file.string());
        return std::nullopt;
    }
    // Read in one go where the size is known; a stream of unknown length is read to its end.
    std::string text;
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the position cannot be told; that and a size of 0 both skip the single
    // read and leave the work to the stream copy below.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<size_t>(in.gcount()));
        if (in.gcount() == size) return text;
    }
    // A short read sets eof and fail, which would block further reading. Clearing them and seeking
    // to the bytes already held lets the rest be appended without repeating any.
    in.clear();
    in.seekg(static_cast<std::streamoff>(text.size()), std::ios::beg);
    std::ostringstream ss;
    ss << in.rdbuf();
    return text + ss.str();
}

} // namespace

void Resources::SetRoots(fs::path packageRoot, fs::path overlayRoot) {
    // Cached paths and texts belong to the old roots, so a change of either root drops them.
    if (S().package != packageRoot || S().overlay != overlayRoot) ForgetFiles();
    S().package = std::move(packageRoot);
    S().overlay = std::move(overlayRoot);
}

void Resources::SetFilesFixed(bool fixed) {
    S().fixed = fixed;
    // Runs on switching either way, so a new fixed period never starts with answers from an
    // earlier one.
    ForgetFiles();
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
        // Only a whole part counts: "a/../b" is refused, while "a..b/c" passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    if (!S().fixed) return ResolveNow(path, extensions);
    const std::string key = CacheKey(path, extensions);
    // Held across the disk search, so threads asking for the same key at once search only once.
    std::lock_guard lock(S().cacheMutex);
    auto it = S().resolved.find(key);
    if (it == S().resolved.end()) it = S().resolved.emplace(key, ResolveNow(path, extensions)).first;
    return it->second;
}

std::optional<std::string> Resources::LoadText(std::string_view path, const std::vector<std::string>& extensions) {
    if (!S().fixed) {
        auto file = Resolve(path, extensions);
        return file ? ReadNow(*file) : std::nullopt;
    }
    const std::string key = CacheKey(path, extensions);
    {
        // The lock ends with this block because Resolve takes the same mutex, which is not
        // recursive; holding it on would deadlock.
        std::lock_guard lock(S().cacheMutex);
        if (auto it = S().texts.find(key); it != S().texts.end()) return it->second;
    }
    auto file = Resolve(path, extensions);
    auto text = file ? ReadNow(*file) : std::nullopt;
    std::lock_guard lock(S().cacheMutex);
    // Two threads may both have read the file by now; emplace keeps the first entry.
    S().texts.emplace(key, text);
    return text;
}

std::vector<std::string> Resources::List(std::string_view folder, const std::vector<std::string>& extensions) {
    // The set merges a name found under both roots, or with several extensions, into one entry and
    // returns the names sorted.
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
            // Relative to the root, not the folder, so a listed name can be passed back to Resolve
            // or LoadText.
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
        // The swap empties the queue before anything runs. Work that calls RunNextFrame therefore
        // finds the mutex free, and what it adds waits for the next pump instead of extending this
        // one.
        batch.swap(S().nextFrame);
    }
    for (auto& work : batch) {
        // Caught per item, so one that throws a std::exception does not stop those behind it.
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
