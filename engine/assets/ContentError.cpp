/*
 * Builds a one-line message from the parts that are given, and keeps each part separately as well.
 */
#include "engine/assets/ContentError.h"

namespace engine {
namespace {

// Empty parts are skipped: file "a.json", object "Cup" and field "size" give "a.json: object
// 'Cup', field 'size': " and the problem, while a file alone gives "a.json: " and the problem.
std::string Compose(const std::string& file, const std::string& object,
                    const std::string& component, const std::string& field,
                    const std::string& problem) {
    std::string where;
    auto add = [&](const char* what, const std::string& name) {
        if (name.empty()) return;
        where += where.empty() ? " " : ", ";
        where += std::string(what) + " '" + name + "'";
    };
    add("object", object);
    add("component", component);
    add("field", field);
    return file + ":" + where + (where.empty() ? " " : ": ") + problem;
}

}  // namespace

// The base class is initialised first, so Compose sees the strings before they are moved into the
// members.
ContentError::ContentError(std::string file, std::string object, std::string component,
                           std::string field, std::string problem)
    : std::runtime_error(Compose(file, object, component, field, problem)),
      file_(std::move(file)),
      object_(std::move(object)),
      component_(std::move(component)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

}  // namespace engine
