#pragma once
// The restart window's data: it has none of its own, the level flow and the
// ads services answer everything it shows.
namespace Windows::RestartWindow {

class RestartWindowModel {};

}  // namespace Windows::RestartWindow
