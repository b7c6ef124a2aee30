#pragma once
// How a window lays out its content and how it appears and disappears.
enum class FitScreen { None = 0, Center = 1, FullScreen = 2 };
enum class FadeInType { None = 0, ScaleIn = 1, UpIn = 2, DownIn = 3, LeftIn = 4, RightIn = 5 };
enum class FadeOutType { None = 0, ScaleOut = 1, UpOut = 2, DownOut = 3, LeftOut = 4, RightOut = 5, AlphaOut = 6 };

const char* FadeInTypeName(FadeInType type);
const char* FadeOutTypeName(FadeOutType type);
