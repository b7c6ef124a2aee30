// The least a windowed GL program costs on this machine: the game's window and context
// (640x1136, GL 3.3 core, double-buffered, 24-bit depth), one linked program, one triangle
// drawn for a number of frames, and the peak resident memory. Links SDL2 and libepoxy only,
// so the figure is the driver's and the window system's, not ours.
//   korvel_driver_floor [frames] [program-binary-file] [library-to-load ...]
// With a program binary file, the first run saves the linked program there and later runs
// link it from there, as the game does after its first start. Every further argument is a
// library loaded before the window opens, to show what it adds on its own.
#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Finds the first line starting with the key and converts its kilobytes: "VmRSS:   20480 kB" gives
// 20480 / 1024 = 20.0, as atof skips the blanks and stops at the unit. The key includes the colon
// so that it cannot match a longer field name. An absent file or field gives 0.
double StatusMegabytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atof(line.c_str() + n) / 1024.0;
    return 0.0;
}

void Report(const char* stage) {
    std::printf("%-10s resident %6.1f MB (anonymous %5.1f, files %5.1f), peak %6.1f MB\n", stage,
                StatusMegabytes("VmRSS:"), StatusMegabytes("RssAnon:"), StatusMegabytes("RssFile:"),
                StatusMegabytes("VmHWM:"));
}

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Reads what LinkFromSource wrote: the driver's format number, then the program bytes. False means
// the caller must link from source.
bool LinkFromBinary(GLuint program, const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg is the file size; a file that did not open counts
    // as 0 and fails the test below.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    GLenum format = 0;
    // A file no longer than the format number holds no program, and the subtraction below relies
    // on this check.
    if (size <= static_cast<std::streamoff>(sizeof format)) return false;
    in.seekg(0);
    in.read(reinterpret_cast<char*>(&format), sizeof format);
    std::vector<char> bytes(static_cast<size_t>(size) - sizeof format);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) return false;
    glProgramBinary(program, format, bytes.data(), static_cast<GLsizei>(bytes.size()));
    GLint linked = GL_FALSE;
    // A driver may refuse a binary, for example one saved by another driver version, and reports
    // that through the link status.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void LinkFromSource(GLuint program, const std::string& file) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, "#version 330 core\n"
                                                "layout(location = 0) in vec3 aPosition;\n"
                                                "void main() { gl_Position = vec4(aPosition, 1.0); }\n");
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, "#version 330 core\n"
                                                  "out vec4 fragColor;\n"
                                                  "void main() { fragColor = vec4(1.0, 0.5, 0.2, 1.0); }\n");
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The hint only affects a later link, so it has to come before glLinkProgram.
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    if (file.empty()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    std::vector<char> bytes(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&format), sizeof format);
    // Only the bytes the driver reports as written are stored, after the format number that
    // LinkFromBinary reads first.
    out.write(bytes.data(), written);
}

} // namespace

// Prints memory at each stage in turn, so the cost of a stage is the difference from the line
// before it. Moving work across a Report call moves its cost to another stage.
int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::string binaryFile = argc > 2 ? argv[2] : "";
    Report("start");
    // Libraries start at the third argument, so the frame count and binary file must be given to
    // load one.
    for (int i = 3; i < argc; ++i) {
        // RTLD_NOW resolves the functions at load time, so that cost shows in this library's
        // report. The handle is never closed, which keeps the library in all later figures.
        if (!dlopen(argv[i], RTLD_NOW | RTLD_GLOBAL)) {
            std::fprintf(stderr, "korvel_driver_floor: %s\n", dlerror());
            return 1;
        }
        Report(argv[i]);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "korvel_driver_floor: no video: %s\n", SDL_GetError());
        return 1;
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 1136,
                                          SDL_WINDOW_OPENGL);
    // A failed window leaves the context null too, so one check covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "korvel_driver_floor: no GL 3.3 core context: %s\n", SDL_GetError());
        return 1;
    }
    // No waiting for the display's refresh between frames.
    SDL_GL_SetSwapInterval(0);
    Report("context");

    const GLuint program = glCreateProgram();
    // If the saved binary is missing or refused, the same program object is linked from source and
    // the file is written again.
    if (binaryFile.empty() || !LinkFromBinary(program, binaryFile)) LinkFromSource(program, binaryFile);
    Report("program");

    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    // A core profile context cannot draw without a bound vertex array, which also records the
    // attribute setup below.
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex shader passes positions through, so these are clip coordinates: the triangle
    // spans the full width and height and covers half the window.
    const float triangle[] = {-1, -1, 0, 1, -1, 0, 0, 1, 0};
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(program);
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        // Events are discarded, but the queue is still emptied so the window keeps responding.
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0.4f, 0.6f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
    }
    Report("frames");
    // The peak covers the whole process life, including library loading and linking, not just the
    // frames.
    std::printf("driver floor: peak RSS %.1f MB after %d frames of one triangle\n", StatusMegabytes("VmHWM:"),
                frames);
    // GL objects are deleted while the context is still current, then the context, then its
    // window.
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
