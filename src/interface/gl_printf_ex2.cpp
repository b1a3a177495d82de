#include "interface/gl_printf_ex2.h"

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstddef>

// AllegroGL's mark of the fonts it converted (not in its public header).
extern "C" FONT_VTABLE* font_vtable_agl;

namespace {

// One range of glyphs of a font converted by AllegroGL 0.4, as the library keeps it (its
// internal FONT_AGL_DATA); a converted FONT's data points at the first range.
struct agl_range {
    int type;
    int start;  // first character of the range
    int end;    // one past the last
    int is_free_chunk;
    float scale;
    GLint format;
    void* data;
    void* glyph_coords;
    GLuint list_base;  // display list of `start`, the others following
    GLuint texture;
    agl_range* next;
    int has_alpha;
};
static_assert(offsetof(agl_range, list_base) == 0x28 && offsetof(agl_range, next) == 0x30,
              "the layout AllegroGL 0.4's own printing reads");

bool gl_mode_active() {
    return gfx_driver &&
           (gfx_driver->id == GFX_OPENGL_WINDOWED || gfx_driver->id == GFX_OPENGL_FULLSCREEN);
}

const agl_range* range_of(const agl_range* first, int c) {
    for (const agl_range* r = first; r; r = r->next) {
        if (c >= r->start && c < r->end) {
            return r;
        }
    }
    return nullptr;
}

// The last column of the modelview matrix, where a glyph sits; the rest never changes.
using column = std::array<float, 4>;

// glTranslatef on that column, with the same float arithmetic in the same order, so each glyph
// sits exactly where the glyphs before it would have moved it.
column translated(const GLfloat* m, const column& at, const std::array<float, 3>& by) {
    column out;
    for (int i = 0; i < 4; ++i) {
        out[i] = m[i] * by[0] + m[4 + i] * by[1] + m[8 + i] * by[2] + at[i];
    }
    return out;
}

// While it lives, the scissor box is empty, so a display list can be run for what it does to
// the matrix alone. Feedback mode would serve too, but Mesa builds a pipeline of its own for it
// on first use, which took 30 ms of the game's first frame; this takes one.
class scissored_out {
  public:
    scissored_out() : was_enabled(glIsEnabled(GL_SCISSOR_TEST)) {
        glGetIntegerv(GL_SCISSOR_BOX, box.data());
        glScissor(0, 0, 0, 0);
        glEnable(GL_SCISSOR_TEST);
    }
    ~scissored_out() {
        glScissor(box[0], box[1], box[2], box[3]);
        if (!was_enabled) {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    scissored_out(const scissored_out&) = delete;
    scissored_out& operator=(const scissored_out&) = delete;

  private:
    std::array<GLint, 4> box{};
    GLboolean was_enabled;
};

// AllegroGL's printing of a textured font, with one difference: every glyph is drawn from the
// matrix that its place in the string gives it, all glyphs of one character in a row. Under
// Mesa, each display list leaves its last texture coordinate as the current one, and a change
// of it between two draws costs about a third of a millisecond once a frame holds a hundred or
// so of them; so AllegroGL's own loop makes twenty lines of text cost fifty milliseconds, and
// this one a few. Glyphs never overlap, so the order changes no pixel.
int print_textured(const agl_range& first, float x, float y, float z, const char* text) {
    struct glyph {
        GLuint list;
        GLuint texture;
        column at;
        // How far its display list moves the matrix after drawing it.
        std::array<float, 3> advance;
        // Index of the first glyph of the same character.
        int first_of_kind;
    };
    // A glyph takes at least a byte of the 512-byte buffer.
    std::array<glyph, 512> glyphs;
    int count = 0;
    for (int pos = 0, c; (c = ugetc(text + pos)) != 0;) {
        pos += ucwidth(c);
        const agl_range* range = range_of(&first, c);
        if (!range) {
            // A character the font lacks is drawn as '^' where the font has that.
            c = '^';
            range = range_of(&first, c);
            if (!range) {
                continue;
            }
        }
        glyph& g = glyphs[count];
        g.list = range->list_base + (c - range->start);
        g.texture = range->texture;
        g.first_of_kind = count;
        for (int i = 0; i < count; ++i) {
            if (glyphs[i].list == g.list) {
                g.first_of_kind = i;
                break;
            }
        }
        ++count;
    }

    GLint matrix_mode, front_face, cull_face, old_texture;
    glGetIntegerv(GL_MATRIX_MODE, &matrix_mode);
    glGetIntegerv(GL_FRONT_FACE, &front_face);
    glGetIntegerv(GL_CULL_FACE_MODE, &cull_face);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &old_texture);

    // The advances, read from the matrix after replaying each kind's list once.
    {
        const scissored_out nothing_drawn;
        for (int i = 0; i < count; ++i) {
            glyph& g = glyphs[i];
            if (g.first_of_kind != i) {
                g.advance = glyphs[g.first_of_kind].advance;
                continue;
            }
            GLfloat moved[16];
            glLoadIdentity();
            glCallList(g.list);
            glGetFloatv(GL_MODELVIEW_MATRIX, moved);
            g.advance = {moved[12], moved[13], moved[14]};
        }
    }

    glPopMatrix();
    glPushMatrix();
    glTranslatef(x, y, z);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    column at = {m[12], m[13], m[14], m[15]};
    for (int i = 0; i < count; ++i) {
        glyphs[i].at = at;
        at = translated(m, at, glyphs[i].advance);
    }

    GLuint bound = 0;
    for (int i = 0; i < count; ++i) {
        if (glyphs[i].first_of_kind != i) {
            continue;
        }
        for (int j = i; j < count; ++j) {
            if (glyphs[j].first_of_kind != i) {
                continue;
            }
            std::copy(glyphs[j].at.begin(), glyphs[j].at.end(), m + 12);
            glLoadMatrixf(m);
            if (glyphs[j].texture != bound) {
                glBindTexture(GL_TEXTURE_2D, glyphs[j].texture);
                bound = glyphs[j].texture;
            }
            glCallList(glyphs[j].list);
        }
    }

    glPopMatrix();
    glMatrixMode(matrix_mode);
    glFrontFace(front_face);
    glCullFace(cull_face);
    glBindTexture(GL_TEXTURE_2D, old_texture);
    return count;
}

}  // namespace

int allegro_gl_printf_ex2(const FONT* agl_font, float x, float y, float z, float alpha, int colour,
                          const char* format, ...) {
    if (!gl_mode_active() || !agl_font || !format) {
        return 0;
    }
    // uvszprintf cuts at the buffer's size, so a longer message prints its first 511 bytes.
    char buffer[512];
    va_list args;
    va_start(args, format);
    uvszprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    glColor4f(getr(colour) / 255.0f, getg(colour) / 255.0f, getb(colour) / 255.0f, alpha);
    const auto* first = static_cast<const agl_range*>(agl_font->data);
    // While a display list is being compiled the glyph lists are not run, so their advances
    // cannot be read: AllegroGL's own loop is recorded instead.
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (agl_font->vtable == font_vtable_agl && first && first->type == AGL_FONT_TYPE_TEXTURED &&
        compiling == 0) {
        return print_textured(*first, x, y, z, buffer);
    }
    // AllegroGL prints its other font types in the current colour and turns away fonts it did
    // not convert.
    return allegro_gl_printf_ex(agl_font, x, y, z, "%s", buffer);
}
