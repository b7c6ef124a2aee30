#pragma once
namespace eng {

// "Animator".
void RegisterAnimComponents();

} // namespace eng
