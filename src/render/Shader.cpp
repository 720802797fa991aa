/*
 * Turns a pair of GLSL sources into one linked program and sets its uniforms by name. build
 * compiles both stages, links them and swaps the result in only on success, so a failed rebuild
 * leaves the previous program usable. The set overloads write to whichever program is current, so
 * use must come first.
 */
#include "render/Shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "render/Gl.h"

namespace qb::render {
namespace {
GLuint compile(GLenum stage, const std::string& src, std::string* error) {
  GLuint s = glCreateShader(stage);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so log.data() is a terminated string even when the driver reports
    // no log.
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error)
      *error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

std::string Shader::prelude(bool gles) {
  // GLSL wants the version directive ahead of everything but comments and blanks, and ES fragment
  // shaders have no default float precision.
  return gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
              : "#version 330 core\n";
}

bool Shader::build(const std::string& vertex, const std::string& fragment, bool gles,
                   std::string* error) {
  GLuint vs = compile(GL_VERTEX_SHADER, prelude(gles) + vertex, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, prelude(gles) + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them once the program goes, so no
  // later path has to.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = p;
  return true;
}

void Shader::use() const { glUseProgram(program_); }
// Gives -1 for a name that is not an active uniform; GL ignores writes to -1, so set then silently
// does nothing.
int Shader::uniform(const char* name) const { return glGetUniformLocation(program_, name); }
void Shader::set(const char* n, const glm::mat4& m) const {
  glUniformMatrix4fv(uniform(n), 1, GL_FALSE, glm::value_ptr(m));
}
void Shader::set(const char* n, const glm::vec4& v) const {
  glUniform4fv(uniform(n), 1, glm::value_ptr(v));
}
void Shader::set(const char* n, const glm::vec3& v) const {
  glUniform3fv(uniform(n), 1, glm::value_ptr(v));
}
void Shader::set(const char* n, const glm::vec2& v) const {
  glUniform2fv(uniform(n), 1, glm::value_ptr(v));
}
void Shader::set(const char* n, float f) const { glUniform1f(uniform(n), f); }
void Shader::set(const char* n, int i) const { glUniform1i(uniform(n), i); }

}  // namespace qb::render
