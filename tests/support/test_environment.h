#pragma once

#include <QTemporaryDir>

namespace chimeron::test {

// Points HOME and the XDG folders into home, sends sound to SDL's dummy driver, draws offscreen
// and sets local time to Berlin's (so that daylight saving is exercised). Call first in main.
void IsolateTestEnvironment(const QTemporaryDir& home);

}  // namespace chimeron::test
