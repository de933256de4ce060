#pragma once
// The one error of authored content: a file that cannot be read, or a value
// in it that does not fit. The message names the file, the object (its path
// in the template), the component and the field, as far as each applies.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string object, std::string component, std::string field,
                 std::string problem);

    const std::string& File() const { return file_; }
    const std::string& ObjectPath() const { return object_; }
    const std::string& ComponentName() const { return component_; }
    const std::string& FieldName() const { return field_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string file_, object_, component_, field_, problem_;
};

}  // namespace engine
