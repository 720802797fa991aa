/*
 * Encodes one mono buffer to an Ogg Vorbis file in a single call. Samples enter libvorbis in
 * chunks and come out as packets, which libogg gathers into pages for the disk. The header packets
 * must go in before the audio, and a zero-length write has to end the input.
 */
#include "OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace qb::synth {

bool writeOggVorbis(const std::filesystem::path& path, const Buffer& b, float quality) {
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!out) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Only vi exists at this point, so it alone needs clearing; out closes itself.
  if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x51b4);  // a fixed serial: the same music makes the same file
  bool ok = true;
  // After one short write ok stays false and later pages are skipped, but encoding still runs on
  // to the cleanup.
  auto write = [&](const ogg_page& pg) {
    ok = ok &&
         std::fwrite(pg.header, 1, pg.header_len, out.get()) == static_cast<size_t>(pg.header_len);
    ok = ok && std::fwrite(pg.body, 1, pg.body_len, out.get()) == static_cast<size_t>(pg.body_len);
  };
  ogg_packet head, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &head, &comments, &codebooks);
  ogg_stream_packetin(&os, &head);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page pg;
  // The audio starts on a page of its own, as decoders expect.
  while (ogg_stream_flush(&os, &pg)) write(pg);
  auto drain = [&] {
    ogg_packet op;
    // A chunk may complete no block or several, so everything ready is taken out before more
    // samples go in.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &pg)) write(pg);
      }
    }
  };
  constexpr size_t kChunk = 4096;
  for (size_t at = 0; at < b.size(); at += kChunk) {
    const size_t n = std::min(kChunk, b.size() - at);
    float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) in[0][i] = static_cast<float>(std::clamp(b[at + i], -1.0, 1.0));
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  // Zero samples marks the end of input, which lets the last drain release what the encoder still
  // holds.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &pg)) write(pg);
  // Torn down in reverse: the block and the DSP state rely on vi, so it goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return ok;
}

}  // namespace qb::synth
