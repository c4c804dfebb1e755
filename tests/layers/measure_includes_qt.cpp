// SPDX-License-Identifier: MIT
// The measurement is plain C++: Qt's headers are out of its reach.
#include <QObject>
