// MediaWriter on libavformat and libavcodec, with libswscale for the picture
// format and libswresample for the sample format and rate each encoder takes.
// Built as a plug-in of its own (readme-intro-libav.so) that a recording
// loads: the live program never loads libav and the hundred libraries behind
// it.
#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "media_writer.h"

namespace {

constexpr int CHANNELS = 2;
// The chunk sound is encoded in when the encoder takes any size.
constexpr int ANY_SIZE_CHUNK = 1024;
// A fixed count rather than the machine's: how x264 and libvpx split the work
// shapes what they write, and a capture is the same wherever it is made.
constexpr int VIDEO_THREADS = 4;

std::string Why(const char* what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

// The first of the wanted formats the encoder takes, else its own first.
template <typename Format>
Format Choose(const Format* offered, std::initializer_list<Format> wanted, Format none)
{
    if (!offered)
        return *wanted.begin();
    for (Format w : wanted)
        for (const Format* f = offered; *f != none; ++f)
            if (*f == w)
                return w;
    return offered[0];
}

// The rate itself when the encoder takes it, else the lowest higher one it
// takes (Opus: 48000 for 44100), else its highest.
int ChooseRate(const int* offered, int rate)
{
    if (!offered)
        return rate;
    int higher = 0;
    int highest = 0;
    for (const int* r = offered; *r != 0; ++r) {
        if (*r == rate)
            return rate;
        if (*r > rate && (higher == 0 || *r < higher))
            higher = *r;
        highest = std::max(highest, *r);
    }
    return higher != 0 ? higher : highest;
}

struct Encoder {
    AVStream* stream = nullptr;
    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    std::int64_t nextPts = 0;  // in the encoder's time base
};

class LibavWriter : public MediaWriter {
public:
    ~LibavWriter() override;

    bool Open(const std::string& path, const MediaSettings& settings, std::string* error);
    bool WriteVideo(const std::uint8_t* rgb, std::string* error) override;
    bool WriteAudio(const std::int16_t* samples, std::size_t frames, std::string* error) override;
    bool Finish(std::string* error) override;

private:
    bool AddVideo(const MediaSettings& settings, std::string* error);
    bool AddAudio(const MediaSettings& settings, std::string* error);
    bool OpenEncoder(Encoder& encoder, const AVCodec* codec, AVDictionary** options, std::string* error);
    bool Encode(Encoder& encoder, AVFrame* frame, std::string* error);
    bool Queue(const std::uint8_t** in, int inFrames, std::string* error);
    bool EncodeQueuedAudio(bool last, std::string* error);

    AVFormatContext* m_format = nullptr;
    AVPacket* m_packet = nullptr;
    Encoder m_video;
    Encoder m_audio;
    SwsContext* m_scale = nullptr;
    SwrContext* m_resample = nullptr;
    AVAudioFifo* m_queue = nullptr;
    int m_chunk = 0;  // sound frames per encoded frame
    int m_width = 0;
    int m_height = 0;
    bool m_lossless = false;
};

// The named encoder, with a context made for it in encoder; NULL when
// libavcodec has none by that name.
const AVCodec* FindEncoder(Encoder& encoder, const char* name, std::string* error)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec || !(encoder.context = avcodec_alloc_context3(codec))) {
        *error = std::string("libavcodec has no ") + name + " encoder";
        return nullptr;
    }
    return codec;
}

void FreeEncoder(Encoder& encoder)
{
    av_frame_free(&encoder.frame);
    avcodec_free_context(&encoder.context);
}

LibavWriter::~LibavWriter()
{
    FreeEncoder(m_video);
    FreeEncoder(m_audio);
    sws_freeContext(m_scale);
    swr_free(&m_resample);
    if (m_queue)
        av_audio_fifo_free(m_queue);
    av_packet_free(&m_packet);
    if (m_format) {
        if (m_format->pb)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
    }
}

bool LibavWriter::Open(const std::string& path, const MediaSettings& settings, std::string* error)
{
    m_lossless = settings.lossless;
    m_width = settings.width;
    m_height = settings.height;
    const AVOutputFormat* format = av_guess_format(settings.container, nullptr, nullptr);
    int code = format ? avformat_alloc_output_context2(&m_format, format, nullptr, path.c_str()) : -1;
    if (code < 0 || !m_format) {
        *error = std::string("libavformat has no ") + settings.container + " writer";
        return false;
    }
    // No encoder version strings or random identifiers: the same capture
    // gives the same file.
    m_format->flags |= AVFMT_FLAG_BITEXACT;
    m_packet = av_packet_alloc();
    if (!m_packet || (settings.videoCodec && !AddVideo(settings, error)) ||
        (settings.audioCodec && !AddAudio(settings, error)))
        return false;
    if ((code = avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
        *error = Why("cannot open it", code);
        return false;
    }
    if ((code = avformat_write_header(m_format, nullptr)) < 0) {
        *error = Why("cannot write its header", code);
        return false;
    }
    return true;
}

bool LibavWriter::OpenEncoder(Encoder& encoder, const AVCodec* codec, AVDictionary** options, std::string* error)
{
    AVCodecContext* c = encoder.context;
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (m_lossless)
        c->flags |= AV_CODEC_FLAG_BITEXACT;
    const int code = avcodec_open2(c, codec, options);
    av_dict_free(options);
    if (code < 0) {
        *error = Why((std::string("cannot start the ") + codec->name + " encoder").c_str(), code);
        return false;
    }
    encoder.stream = avformat_new_stream(m_format, nullptr);
    if (!encoder.stream || avcodec_parameters_from_context(encoder.stream->codecpar, c) < 0) {
        *error = "cannot add a stream";
        return false;
    }
    encoder.stream->time_base = c->time_base;
    encoder.frame = av_frame_alloc();
    if (!encoder.frame) {
        *error = "out of memory";
        return false;
    }
    return true;
}

bool LibavWriter::AddVideo(const MediaSettings& settings, std::string* error)
{
    const AVCodec* codec = FindEncoder(m_video, settings.videoCodec, error);
    if (!codec)
        return false;
    AVCodecContext* c = m_video.context;
    c->width = settings.width;
    c->height = settings.height;
    c->time_base = AVRational{1, settings.fps};
    c->framerate = AVRational{settings.fps, 1};
    c->thread_count = VIDEO_THREADS;
    const bool yuv = !settings.lossless;
    if (yuv) {
        // 4:2:0 plays everywhere. Stated in full, since players guess BT.709
        // or BT.601 by the picture's height when the file does not say.
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->colorspace = AVCOL_SPC_BT709;
        c->color_primaries = AVCOL_PRI_BT709;
        c->color_trc = AVCOL_TRC_BT709;
        c->color_range = AVCOL_RANGE_MPEG;
        c->chroma_sample_location = AVCHROMA_LOC_CENTER;
    } else {
        c->pix_fmt = Choose(codec->pix_fmts, {AV_PIX_FMT_RGB24, AV_PIX_FMT_GBRP}, AV_PIX_FMT_NONE);
    }
    AVDictionary* options = nullptr;
    if (std::strcmp(codec->name, "libx264rgb") == 0) {
        // Lossless, and with the unchanged picture behind the text skipped
        // from frame to frame, far smaller and faster than an intra-only
        // codec such as FFV1.
        av_dict_set(&options, "qp", "0", 0);
        av_dict_set(&options, "preset", "superfast", 0);
    } else if (std::strcmp(codec->name, "libx264") == 0) {
        // At --scale 2 every frame, the page turns included, stays above
        // 38 dB against the lossless one.
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "tune", "psnr", 0);
        av_dict_set(&options, "crf", "12", 0);
    } else if (std::strcmp(codec->name, "libvpx-vp9") == 0) {
        // VP9's own lossless mode keeps the 4:2:0 picture exactly in fewer
        // bits than its lossy modes need to keep the dithered artwork and the
        // page turns above 38 dB.
        av_dict_set(&options, "lossless", "1", 0);
        av_dict_set(&options, "deadline", "realtime", 0);
        av_dict_set(&options, "cpu-used", "8", 0);
        // Threads split a frame into tile columns only: row-based threading
        // at this speed writes different bits from run to run.
        av_dict_set(&options, "row-mt", "0", 0);
        av_dict_set(&options, "aq-mode", "0", 0);  // no quantizer to vary
        c->bit_rate = 0;
    }
    if (!OpenEncoder(m_video, codec, &options, error))
        return false;
    AVFrame* frame = m_video.frame;
    frame->format = c->pix_fmt;
    frame->width = c->width;
    frame->height = c->height;
    // Area averaging takes each chroma sample from its own 2 x 2 pixels only,
    // so that at an even scale every block keeps its colour.
    m_scale =
        sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGB24, c->width, c->height, c->pix_fmt,
                       SWS_AREA | SWS_FULL_CHR_H_INP | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (av_frame_get_buffer(frame, 0) < 0 || !m_scale ||
        (yuv && sws_setColorspaceDetails(m_scale, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                                         sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16) < 0)) {
        *error = "cannot convert frames for the video encoder";
        return false;
    }
    return true;
}

bool LibavWriter::AddAudio(const MediaSettings& settings, std::string* error)
{
    const AVCodec* codec = FindEncoder(m_audio, settings.audioCodec, error);
    if (!codec)
        return false;
    AVCodecContext* c = m_audio.context;
    c->sample_fmt =
        Choose(codec->sample_fmts, {AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT}, AV_SAMPLE_FMT_NONE);
    c->sample_rate = ChooseRate(codec->supported_samplerates, settings.sampleRate);
    av_channel_layout_default(&c->ch_layout, CHANNELS);
    c->time_base = AVRational{1, c->sample_rate};
    if (!settings.lossless)
        c->bit_rate = 192000;
    AVDictionary* options = nullptr;
    if (!OpenEncoder(m_audio, codec, &options, error))
        return false;

    m_chunk = c->frame_size > 0 ? c->frame_size : ANY_SIZE_CHUNK;
    AVFrame* frame = m_audio.frame;
    frame->format = c->sample_fmt;
    frame->sample_rate = c->sample_rate;
    frame->nb_samples = m_chunk;
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, CHANNELS);
    const bool ready =
        av_channel_layout_copy(&frame->ch_layout, &c->ch_layout) == 0 && av_frame_get_buffer(frame, 0) == 0 &&
        swr_alloc_set_opts2(&m_resample, &c->ch_layout, c->sample_fmt, c->sample_rate, &stereo, AV_SAMPLE_FMT_S16,
                            settings.sampleRate, 0, nullptr) == 0 &&
        swr_init(m_resample) == 0 && (m_queue = av_audio_fifo_alloc(c->sample_fmt, CHANNELS, m_chunk)) != nullptr;
    av_channel_layout_uninit(&stereo);
    if (!ready) {
        *error = "cannot convert sound for the audio encoder";
        return false;
    }
    return true;
}

bool LibavWriter::Encode(Encoder& encoder, AVFrame* frame, std::string* error)
{
    int code = avcodec_send_frame(encoder.context, frame);
    if (code < 0) {
        *error = Why("cannot encode", code);
        return false;
    }
    for (;;) {
        code = avcodec_receive_packet(encoder.context, m_packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0) {
            *error = Why("cannot encode", code);
            return false;
        }
        av_packet_rescale_ts(m_packet, encoder.context->time_base, encoder.stream->time_base);
        m_packet->stream_index = encoder.stream->index;
        code = av_interleaved_write_frame(m_format, m_packet);
        if (code < 0 || m_format->pb->error < 0) {
            *error = Why("cannot write", code < 0 ? code : m_format->pb->error);
            return false;
        }
    }
}

bool LibavWriter::WriteVideo(const std::uint8_t* rgb, std::string* error)
{
    AVFrame* frame = m_video.frame;
    if (av_frame_make_writable(frame) < 0) {
        *error = "out of memory";
        return false;
    }
    const std::uint8_t* const planes[1] = {rgb};
    const int strides[1] = {3 * m_width};
    sws_scale(m_scale, planes, strides, 0, m_height, frame->data, frame->linesize);
    frame->pts = m_video.nextPts++;
    return Encode(m_video, frame, error);
}

// Converts inFrames frames (none to drain the resampler) and queues them.
bool LibavWriter::Queue(const std::uint8_t** in, int inFrames, std::string* error)
{
    const int room = swr_get_out_samples(m_resample, inFrames);
    if (room <= 0)
        return true;
    std::vector<std::uint8_t*> planes(CHANNELS, nullptr);
    if (av_samples_alloc(planes.data(), nullptr, CHANNELS, room, m_audio.context->sample_fmt, 0) < 0) {
        *error = "out of memory";
        return false;
    }
    const int converted = swr_convert(m_resample, planes.data(), room, in, inFrames);
    const bool queued =
        converted >= 0 && av_audio_fifo_write(m_queue, reinterpret_cast<void**>(planes.data()), converted) == converted;
    av_freep(&planes[0]);
    if (!queued)
        *error = "cannot convert sound for the audio encoder";
    return queued;
}

bool LibavWriter::WriteAudio(const std::int16_t* samples, std::size_t frames, std::string* error)
{
    const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(samples)};
    return Queue(in, static_cast<int>(frames), error) && EncodeQueuedAudio(false, error);
}

// Encodes whole chunks; the last call also what is left, padded with silence
// when the encoder takes only whole chunks.
bool LibavWriter::EncodeQueuedAudio(bool last, std::string* error)
{
    AVCodecContext* c = m_audio.context;
    const bool anySize =
        (c->codec->capabilities & (AV_CODEC_CAP_VARIABLE_FRAME_SIZE | AV_CODEC_CAP_SMALL_LAST_FRAME)) ||
        c->frame_size == 0;
    while (av_audio_fifo_size(m_queue) >= m_chunk || (last && av_audio_fifo_size(m_queue) > 0)) {
        AVFrame* frame = m_audio.frame;
        const int take = std::min(av_audio_fifo_size(m_queue), m_chunk);
        frame->nb_samples = m_chunk;
        if (av_frame_make_writable(frame) < 0) {
            *error = "out of memory";
            return false;
        }
        av_audio_fifo_read(m_queue, reinterpret_cast<void**>(frame->data), take);
        if (take < m_chunk) {
            if (anySize)
                frame->nb_samples = take;
            else
                av_samples_set_silence(frame->data, take, m_chunk - take, CHANNELS, c->sample_fmt);
        }
        frame->pts = m_audio.nextPts;
        m_audio.nextPts += frame->nb_samples;
        if (!Encode(m_audio, frame, error))
            return false;
    }
    return true;
}

bool LibavWriter::Finish(std::string* error)
{
    if (m_audio.context &&
        (!Queue(nullptr, 0, error) || !EncodeQueuedAudio(true, error) || !Encode(m_audio, nullptr, error)))
        return false;
    if (m_video.context && !Encode(m_video, nullptr, error))
        return false;
    int code = av_write_trailer(m_format);
    if (code >= 0)
        code = avio_closep(&m_format->pb);
    if (code < 0) {
        *error = Why("cannot complete it", code);
        return false;
    }
    return true;
}

}  // namespace

extern "C" MediaWriter* OpenLibavMediaWriter(const char* path, const MediaSettings* settings, std::string* error)
{
    // The encoders' own reports (x264's statistics) are not the user's concern.
    av_log_set_level(AV_LOG_ERROR);
    auto writer = std::make_unique<LibavWriter>();
    if (!writer->Open(path, *settings, error))
        return nullptr;
    return writer.release();
}
