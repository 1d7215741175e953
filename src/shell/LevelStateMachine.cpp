/*
 * Forwards the back tap to the manager as a chapter-selection request.
 */
#include "shell/LevelStateMachine.h"

#include "shell/ApplicationSceneManager.h"

namespace Quillet {

void LevelStateMachine::OnBackBtnTap() { Manager().SwitchToSelectChapterScene(); }

}  // namespace Quillet
