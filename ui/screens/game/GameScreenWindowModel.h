#pragma once
// The game screen window's data: it shows none.
namespace UI::GameScreen {

class GameScreenWindowModel {};

}  // namespace UI::GameScreen
