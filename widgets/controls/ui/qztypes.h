#pragma once

// Type of every typed input control; the base form derives the control's
// colours from it (input, calculated result, mandatory).
enum TQZ_EditType { ttEdit, ttCalc, ttRequired };

// Free text or list-only style of the selection fields.
enum TQZComboStyle { cstStandard, cstComboList };
