/*
 * Parses JSON with a callback that keeps a stack of the containers currently open. When the
 * library throws, that stack still describes the member being read, and parseDataJson puts its
 * path into the DataError. Excessive depth is reported from inside the callback itself.
 */
#include "engine/core/data_json.h"

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Follows the parser through the document so that an error can say where it happened.
class MemberTrail {
public:
    explicit MemberTrail(const std::string& file) : file_(file) {}

    bool operator()(int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // The outermost container arrives with depth 0, so 64 nested levels pass and the
                // 65th throws.
                if (depth >= kMaxDataJsonDepth)
                    throw DataError(file_ + ": member " + path() + " nests deeper than " +
                                    std::to_string(kMaxDataJsonDepth) + " levels");
                frames_.push_back({event == json::parse_event_t::array_start, 0, {}});
                break;
            case json::parse_event_t::key:
                if (!frames_.empty() && parsed.is_string()) frames_.back().key = Log::singleLine(parsed.get<std::string>());
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                // A closed container is itself a value of the one around it, so the pop must come
                // first: in [[1,2],3] the inner end moves the outer index from 0 to 1.
                valueDone();
                break;
            case json::parse_event_t::value: valueDone(); break;
        }
        // Returning false would make the parser discard the value.
        return true;
    }

    // Key "a", then element 2, then key "b" gives a[2].b; an object whose first key is still
    // unread adds nothing.
    std::string path() const {
        std::string p;
        for (const Frame& f : frames_) {
            if (f.array) p += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty()) p += (p.empty() ? "" : ".") + f.key;
        }
        return p.empty() ? "(top level)" : p;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;  // arrays: the element being read
        std::string key;    // objects: the member being read
    };
    void valueDone() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    const std::string& file_;
    std::vector<Frame> frames_;
};

}  // namespace

json parseDataJson(std::string_view text, const std::string& file) {
    MemberTrail trail(file);
    try {
        // The parser takes its callback by value; without std::ref a copy would collect the frames
        // and this trail would stay empty.
        return json::parse(text.begin(), text.end(), std::ref(trail));
    } catch (const json::out_of_range&) {
        throw DataError(file + ": member " + trail.path() + " is a number beyond the range of a double");
    } catch (const json::exception& e) {
        throw DataError(file + ": not valid JSON at member " + trail.path() + " (" + e.what() + ")");
    }
}

json loadDataJson(const std::string& path, const std::string& fileName) {
    return parseDataJson(readTextFile(path), fileName);
}

}  // namespace engine
