#pragma once
// A small class that adds a group of bindings to a container; the project
// and each scene run theirs when their container is made.
namespace engine::di {

class Container;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine::di
