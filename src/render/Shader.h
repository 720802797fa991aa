#pragma once
// A linked GL program. Sources are written in the common subset of GLSL 3.30 core and
// GLSL ES 3.00; the version line and default precisions are prepended for the context in use.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace qb::render {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // False (with the compiler's log in *error) when either stage or the link fails.
  bool build(const std::string& vertex, const std::string& fragment, bool gles, std::string* error);
  void use() const;
  unsigned id() const { return program_; }
  int uniform(const char* name) const;
  void set(const char* name, const glm::mat4& m) const;
  void set(const char* name, const glm::vec4& v) const;
  void set(const char* name, const glm::vec3& v) const;
  void set(const char* name, const glm::vec2& v) const;
  void set(const char* name, float f) const;
  void set(const char* name, int i) const;

  // The version header for a context.
  static std::string prelude(bool gles);

 private:
  unsigned program_ = 0;
};

}  // namespace qb::render
