// Anchor of the precompiled-header donor targets.
