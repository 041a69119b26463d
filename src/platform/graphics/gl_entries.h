#pragma once

// Included by the backend's sources after the loader's header, and nowhere else. Each name below shadows, inside
// `platform`, the loader's pointer of the same name, so that every call that the backend makes through it runs on the
// driver clock. An entry point missing from this list still works but is not timed: add each new one here.

#include <type_traits>

#include <epoxy/gl.h>

#include "platform/graphics/driver_clock.h"

namespace platform {

template <auto* Entry, class Pointer = std::remove_cvref_t<decltype(*Entry)>>
struct TimedEntry;

template <auto* Entry, class Result, class... Arguments>
struct TimedEntry<Entry, Result (*)(Arguments...)> {
    Result operator()(Arguments... arguments) const {
        if (!DriverClock::IsRunning()) return (*Entry)(arguments...);
        const DriverClock::Lap lap;
        return (*Entry)(arguments...);
    }
};

// The argument is pasted, so the loader's macro of the same name is not expanded in it.
#define PLATFORM_TIMED_ENTRY(name) inline constexpr TimedEntry<&::epoxy_##name> epoxy_##name{};

PLATFORM_TIMED_ENTRY(glActiveTexture)
PLATFORM_TIMED_ENTRY(glAttachShader)
PLATFORM_TIMED_ENTRY(glBindBuffer)
PLATFORM_TIMED_ENTRY(glBindFramebuffer)
PLATFORM_TIMED_ENTRY(glBindRenderbuffer)
PLATFORM_TIMED_ENTRY(glBindSampler)
PLATFORM_TIMED_ENTRY(glBindTexture)
PLATFORM_TIMED_ENTRY(glBindVertexArray)
PLATFORM_TIMED_ENTRY(glBlendFunc)
PLATFORM_TIMED_ENTRY(glBlitFramebuffer)
PLATFORM_TIMED_ENTRY(glBufferData)
PLATFORM_TIMED_ENTRY(glClear)
PLATFORM_TIMED_ENTRY(glClearBufferfi)
PLATFORM_TIMED_ENTRY(glClearColor)
PLATFORM_TIMED_ENTRY(glClearDepth)
PLATFORM_TIMED_ENTRY(glClearStencil)
PLATFORM_TIMED_ENTRY(glColorMask)
PLATFORM_TIMED_ENTRY(glCompileShader)
PLATFORM_TIMED_ENTRY(glCreateProgram)
PLATFORM_TIMED_ENTRY(glCreateShader)
PLATFORM_TIMED_ENTRY(glCullFace)
PLATFORM_TIMED_ENTRY(glDeleteBuffers)
PLATFORM_TIMED_ENTRY(glDeleteFramebuffers)
PLATFORM_TIMED_ENTRY(glDeleteProgram)
PLATFORM_TIMED_ENTRY(glDeleteRenderbuffers)
PLATFORM_TIMED_ENTRY(glDeleteShader)
PLATFORM_TIMED_ENTRY(glDeleteTextures)
PLATFORM_TIMED_ENTRY(glDeleteVertexArrays)
PLATFORM_TIMED_ENTRY(glDepthFunc)
PLATFORM_TIMED_ENTRY(glDepthMask)
PLATFORM_TIMED_ENTRY(glDisable)
PLATFORM_TIMED_ENTRY(glDisableVertexAttribArray)
PLATFORM_TIMED_ENTRY(glDrawArrays)
PLATFORM_TIMED_ENTRY(glDrawElementsBaseVertex)
PLATFORM_TIMED_ENTRY(glEnable)
PLATFORM_TIMED_ENTRY(glEnableVertexAttribArray)
PLATFORM_TIMED_ENTRY(glFinish)
PLATFORM_TIMED_ENTRY(glFramebufferRenderbuffer)
PLATFORM_TIMED_ENTRY(glFramebufferTexture2D)
PLATFORM_TIMED_ENTRY(glFrontFace)
PLATFORM_TIMED_ENTRY(glGenBuffers)
PLATFORM_TIMED_ENTRY(glGenFramebuffers)
PLATFORM_TIMED_ENTRY(glGenRenderbuffers)
PLATFORM_TIMED_ENTRY(glGenSamplers)
PLATFORM_TIMED_ENTRY(glGenTextures)
PLATFORM_TIMED_ENTRY(glGenVertexArrays)
PLATFORM_TIMED_ENTRY(glGenerateMipmap)
PLATFORM_TIMED_ENTRY(glGetProgramInfoLog)
PLATFORM_TIMED_ENTRY(glGetProgramiv)
PLATFORM_TIMED_ENTRY(glGetShaderInfoLog)
PLATFORM_TIMED_ENTRY(glGetShaderiv)
PLATFORM_TIMED_ENTRY(glGetUniformLocation)
PLATFORM_TIMED_ENTRY(glLinkProgram)
PLATFORM_TIMED_ENTRY(glReadPixels)
PLATFORM_TIMED_ENTRY(glRenderbufferStorage)
PLATFORM_TIMED_ENTRY(glSamplerParameteri)
PLATFORM_TIMED_ENTRY(glScissor)
PLATFORM_TIMED_ENTRY(glShaderSource)
PLATFORM_TIMED_ENTRY(glTexImage2D)
PLATFORM_TIMED_ENTRY(glTexParameteri)
PLATFORM_TIMED_ENTRY(glUniform1fv)
PLATFORM_TIMED_ENTRY(glUniform1i)
PLATFORM_TIMED_ENTRY(glUniform2fv)
PLATFORM_TIMED_ENTRY(glUniform3fv)
PLATFORM_TIMED_ENTRY(glUniform4fv)
PLATFORM_TIMED_ENTRY(glUniformMatrix4fv)
PLATFORM_TIMED_ENTRY(glUseProgram)
PLATFORM_TIMED_ENTRY(glVertexAttrib4f)
PLATFORM_TIMED_ENTRY(glVertexAttribPointer)
PLATFORM_TIMED_ENTRY(glViewport)

#undef PLATFORM_TIMED_ENTRY

}  // namespace platform
