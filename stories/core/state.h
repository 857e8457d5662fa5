#pragma once
// The story board's state is its board: the story, the palette, the pages and
// the scanning place, all in `StoryBoard` (quadro_historia.h), which
// `StoriesCore` owns beside its settings and figures.
#include "stories/core/quadro_historia.h"
