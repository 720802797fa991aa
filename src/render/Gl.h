#pragma once
// The one place GL comes in: libepoxy resolves entry points for desktop GL and GLES alike; the
// browser's WebGL 2 is GLES 3.0, which has everything the renderer calls.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
