#pragma once

#include <QIcon>

namespace qz {

// The program's icon, drawn in several sizes: a blue tile with a white roof
// over the letter Q. Every window of the programs shows it (the programs
// set it on the application).
QIcon Programmsymbol();

} // namespace qz
