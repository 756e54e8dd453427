#pragma once

#include <QString>

// Texts the two ALB searches share.
namespace qz::cadastre {

// 67 dashes, each followed by a blank but the last.
QString ALB_Trennlinie();
// An information box with OK.
void ALB_Hinweis(const QString &Text);

} // namespace qz::cadastre
