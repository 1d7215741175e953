/*
 * Routes the back tap through the scene manager, so its switch lock applies.
 */
#include "shell/ChapterStateMachine.h"

#include "shell/ApplicationSceneManager.h"

namespace Quillet {

void ChapterStateMachine::OnBackBtnTap() { Manager().SwitchToHomeScene(); }

}  // namespace Quillet
