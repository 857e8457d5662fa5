// Hands window and dispatch to ModKestal::Hook, the function's one and only step.
void hook() { ModKestal::Hook(window, dispatch); }
