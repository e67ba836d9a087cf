#pragma once
// A linked GLSL program and its uniforms by name. Needs a current OpenGL context; shaders
// are written in the GLSL ES 3.0 subset of GLSL 3.30 so they can run on phones later.
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class GlProgram {
 public:
  // Compiles and links; on failure the program is empty and `error` holds the driver's log.
  GlProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool ok() const { return id_ != 0; }
  unsigned id() const { return id_; }
  void Use() const;
  // The uniform's location (-1 when the program has none of that name), looked up once.
  int Uniform(const char* name);

 private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace platform
