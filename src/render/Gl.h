#pragma once
// The one place GL comes in: libepoxy resolves entry points for desktop GL and GLES alike.
#include <epoxy/gl.h>
