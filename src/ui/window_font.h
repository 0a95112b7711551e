// The font of the window and its dialogs: 8 points of a sans-serif whose
// captions the layout is measured against. "MS Sans Serif" of the original
// layout is on no Linux desktop, and what fontconfig matches for it differs
// from machine to machine; these are named instead, DejaVu Sans first,
// which the Debian package brings along.
#pragma once

#include <QFont>
#include <QStringList>

namespace vectrail {

inline QStringList WindowFontFamilies() {
  return {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
          QStringLiteral("Liberation Sans")};
}

// `font` in the window's families at 8 points.
inline QFont WindowFont(QFont font) {
  font.setFamilies(WindowFontFamilies());
  font.setPointSize(8);
  return font;
}

}  // namespace vectrail
