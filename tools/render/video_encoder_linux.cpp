#include "tools/render/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cctype>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "tools/render/output_file.h"

namespace {

std::string errorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// x264's AVX-512 code (0.164) reads memory it never wrote while building its
// macroblock tree, so the same frames encode to different pictures from run
// to run. Its AVX2 code, the fastest below it, encodes them alike every time;
// every processor with AVX-512 has everything this names.
constexpr const char* kX264WithoutAvx512 = "asm=AVX2,SSE2Fast,Cache64";

// The containers whose sound and pictures are tested to stay in step. Others
// FFmpeg could write are refused: AVI, for one, keeps no frame times and
// plays AAC's priming samples, so its sound runs late.
struct Container {
    const char* extension;
    const char* muxer;
    const char* video;
    const char* audio;
};

constexpr Container kContainers[] = {
    {".mp4", "mp4", "libx264", "aac"},
    {".mov", "mov", "libx264", "aac"},
    {".mkv", "matroska", "libx264", "aac"},
    {".ts", "mpegts", "libx264", "aac"},
    {".webm", "webm", "libvpx-vp9", "libopus"},
};

std::string extensionOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Only the name's extension counts, never a protocol or device the name might spell.
const Container* containerForName(const std::string& target) {
    const std::string extension = extensionOf(target);
    for (const Container& container : kContainers)
        if (extension == container.extension) return &container;
    return nullptr;
}

std::string acceptedExtensions() {
    std::string list;
    for (const Container& container : kContainers) {
        if (!list.empty()) list += &container == std::end(kContainers) - 1 ? " or " : ", ";
        list += container.extension;
    }
    return list;
}

template <typename T>
const T* firstOf(const T* list, T end, T wanted) {
    if (!list) return nullptr;
    for (; *list != end; ++list)
        if (*list == wanted) return list;
    return nullptr;
}

}  // namespace

std::string videoFormatProblem(const std::string& target, bool audio) {
    const Container* container = containerForName(target);
    if (!container) {
        const std::string extension = extensionOf(target);
        return target + ": " + (extension.empty() ? std::string("no extension") : extension) +
               " is not a container kept in sync here; use " + acceptedExtensions();
    }
    if (!av_guess_format(container->muxer, nullptr, nullptr))
        return std::string("this FFmpeg cannot write ") + container->extension + " files for " + target;
    if (!avcodec_find_encoder_by_name(container->video))
        return std::string("this FFmpeg has no ") + container->video + " encoder for " + target;
    if (audio && !avcodec_find_encoder_by_name(container->audio))
        return std::string("this FFmpeg has no ") + container->audio + " encoder for " + target;
    return "";
}

struct VideoEncoder::State {
    VideoSettings settings;
    std::string target;
    AVFormatContext* container = nullptr;
    AVStream* videoStream = nullptr;
    AVCodecContext* video = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* rgba = nullptr;  // the caller's pixels, described; owns no memory
    AVFrame* picture = nullptr;
    int64_t framesSent = 0;
    AVStream* audioStream = nullptr;
    AVCodecContext* audio = nullptr;
    SwrContext* resampler = nullptr;
    AVAudioFifo* fifo = nullptr;
    AVFrame* sound = nullptr;
    int64_t samplesSent = 0;
    // WebM states Opus's priming as the track's codec delay, which players
    // take off the sound's time stamps; so its packets are stamped from 0,
    // not from minus the priming (which would count it twice and shift
    // every stream besides).
    int64_t primingStated = 0;
    AVPacket* packet = nullptr;
    bool headerWritten = false;

    ~State();
    [[noreturn]] void fail(const std::string& what, int error) const {
        throw OutputError(what + " " + target + ": " + errorText(error));
    }
    void check(int result, const char* what) const {
        if (result < 0) fail(what, result);
    }
    void openVideo(const AVCodec* codec);
    void openScaler();
    void openAudio(const AVCodec* codec);
    void describeShow();
    void openFile(const std::string& writingPath);
    void encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    void sendSound(int count);
};

VideoEncoder::State::~State() {
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    sws_freeContext(scaler);
    swr_free(&resampler);
    if (fifo) av_audio_fifo_free(fifo);
    av_frame_free(&rgba);
    av_frame_free(&picture);
    av_frame_free(&sound);
    av_packet_free(&packet);
    if (container) {
        if (container->pb) avio_closep(&container->pb);
        avformat_free_context(container);
    }
}

void VideoEncoder::State::openVideo(const AVCodec* codec) {
    video = avcodec_alloc_context3(codec);
    video->width = settings.width;
    video->height = settings.height;
    video->time_base = AVRational{1, settings.fps};
    video->framerate = AVRational{settings.fps, 1};
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    video->gop_size = 2 * settings.fps;  // a key frame every two seconds keeps seeking quick
    video->thread_count = 0;  // as many as the encoder finds useful
    video->color_range = AVCOL_RANGE_MPEG;
    video->colorspace = AVCOL_SPC_BT709;
    video->color_primaries = AVCOL_PRI_BT709;
    video->color_trc = AVCOL_TRC_BT709;
    if (container->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_dict_set_int(&options, "crf", settings.crf, 0);
    if (codec->id == AV_CODEC_ID_H264) {
        av_dict_set(&options, "preset", "veryfast", 0);
        if (av_get_cpu_flags() & AV_CPU_FLAG_AVX512) av_dict_set(&options, "x264-params", kX264WithoutAvx512, 0);
    } else {
        video->bit_rate = 0;  // constant quality only
        av_dict_set(&options, "deadline", "good", 0);
        av_dict_set(&options, "cpu-used", "5", 0);
        av_dict_set(&options, "row-mt", "1", 0);
    }
    const int opened = avcodec_open2(video, codec, &options);
    av_dict_free(&options);
    check(opened, "cannot start the video encoder for");
    videoStream = avformat_new_stream(container, nullptr);
    check(avcodec_parameters_from_context(videoStream->codecpar, video), "cannot describe the video of");
    videoStream->time_base = video->time_base;
    // Matroska and WebM keep time in milliseconds; the rate itself tells
    // players (and the track's default duration) that it is exactly fps.
    videoStream->avg_frame_rate = video->framerate;

    openScaler();
    picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = settings.width;
    picture->height = settings.height;
    check(av_frame_get_buffer(picture, 0), "no memory for the frames of");
}

// RGBA to studio-range BT.709 yuv420p, as the stream says, on as many threads
// as there are cores: one thread would hold up the writer for a tenth of its
// time at 1280x720.
void VideoEncoder::State::openScaler() {
    scaler = sws_alloc_context();
    if (!scaler) throw OutputError("no memory to convert the frames of " + target);
    av_opt_set_int(scaler, "srcw", settings.width, 0);
    av_opt_set_int(scaler, "srch", settings.height, 0);
    av_opt_set_int(scaler, "src_format", AV_PIX_FMT_RGBA, 0);
    av_opt_set_int(scaler, "dstw", settings.width, 0);
    av_opt_set_int(scaler, "dsth", settings.height, 0);
    av_opt_set_int(scaler, "dst_format", AV_PIX_FMT_YUV420P, 0);
    // Bicubic, as FFmpeg's own tools convert: the chroma keeps its edges
    // (yellow text on blue stays sharp), for little more time than bilinear.
    av_opt_set_int(scaler, "sws_flags", SWS_BICUBIC, 0);
    av_opt_set_int(scaler, "threads", 0, 0);  // one per core
    if (sws_init_context(scaler, nullptr, nullptr) < 0)
        throw OutputError("cannot convert frames to yuv420p for " + target);
    sws_setColorspaceDetails(scaler, sws_getCoefficients(SWS_CS_ITU709), 1, sws_getCoefficients(SWS_CS_ITU709), 0,
                             0, 1 << 16, 1 << 16);
    rgba = av_frame_alloc();
    if (!rgba) throw OutputError("no memory to convert the frames of " + target);
    rgba->format = AV_PIX_FMT_RGBA;
    rgba->width = settings.width;
    rgba->height = settings.height;
}

void VideoEncoder::State::openAudio(const AVCodec* codec) {
    audio = avcodec_alloc_context3(codec);
    const int rate = VideoSettings::kMusicRate;
    audio->sample_rate = firstOf(codec->supported_samplerates, 0, rate) || !codec->supported_samplerates ? rate : 48000;
    audio->sample_fmt = firstOf(codec->sample_fmts, AV_SAMPLE_FMT_NONE, AV_SAMPLE_FMT_FLTP) ? AV_SAMPLE_FMT_FLTP
                                                                                             : AV_SAMPLE_FMT_FLT;
    av_channel_layout_default(&audio->ch_layout, 2);
    audio->bit_rate = 192000;
    audio->time_base = AVRational{1, audio->sample_rate};
    if (container->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(audio, codec, nullptr), "cannot start the sound encoder for");
    audioStream = avformat_new_stream(container, nullptr);
    check(avcodec_parameters_from_context(audioStream->codecpar, audio), "cannot describe the sound of");
    audioStream->time_base = audio->time_base;

    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    check(swr_alloc_set_opts2(&resampler, &audio->ch_layout, audio->sample_fmt, audio->sample_rate, &stereo,
                              AV_SAMPLE_FMT_FLTP, rate, 0, nullptr),
          "cannot convert the sound for");
    check(swr_init(resampler), "cannot convert the sound for");
    if (std::strcmp(container->oformat->name, "webm") == 0) primingStated = audio->initial_padding;
    fifo = av_audio_fifo_alloc(audio->sample_fmt, 2, 4096);
    sound = av_frame_alloc();
}

// Title and artist, and a chapter where each scene starts; a container
// without chapters (MPEG-TS) keeps the tags it can.
void VideoEncoder::State::describeShow() {
    av_dict_set(&container->metadata, "title", settings.title.c_str(), 0);
    av_dict_set(&container->metadata, "artist", settings.artist.c_str(), 0);
    for (const VideoChapter& mark : settings.chapters) {
        auto* chapter = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!chapter) throw OutputError("no memory for the chapters of " + target);
        chapter->id = container->nb_chapters + 1;
        chapter->time_base = AVRational{1, 1000};
        chapter->start = mark.startMs;
        chapter->end = mark.endMs;
        av_dict_set(&chapter->metadata, "title", mark.title.c_str(), 0);
        av_dynarray_add(&container->chapters, reinterpret_cast<int*>(&container->nb_chapters), chapter);
    }
}

void VideoEncoder::State::openFile(const std::string& writingPath) {
    // "file:" keeps FFmpeg from reading a protocol into the name.
    check(avio_open(&container->pb, ("file:" + writingPath).c_str(), AVIO_FLAG_WRITE), "cannot write");
    av_freep(&container->url);
    // The MP4 muxer reopens the file by this name to move its index to the front.
    container->url = av_strdup(("file:" + writingPath).c_str());
    if (av_opt_find(container->priv_data, "movflags", nullptr, 0, 0))
        av_opt_set(container->priv_data, "movflags", "+faststart", 0);
    check(avformat_write_header(container, nullptr), "cannot write");
    headerWritten = true;
}

void VideoEncoder::State::encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    check(avcodec_send_frame(codec, frame), "cannot encode");
    for (;;) {
        const int received = avcodec_receive_packet(codec, packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        check(received, "cannot encode");
        // Every picture lasts one frame, the last one too: without a
        // duration the containers end the video a frame early.
        if (codec == video) packet->duration = 1;
        if (codec == audio) {
            packet->pts += primingStated;
            packet->dts += primingStated;
        }
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(container, packet), "cannot write");
    }
}

// Sends `count` samples from the FIFO as one frame.
void VideoEncoder::State::sendSound(int count) {
    av_frame_unref(sound);
    sound->nb_samples = count;
    sound->format = audio->sample_fmt;
    sound->sample_rate = audio->sample_rate;
    check(av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout), "no memory for the sound of");
    check(av_frame_get_buffer(sound, 0), "no memory for the sound of");
    av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound->data), count);
    sound->pts = samplesSent;
    samplesSent += count;
    encode(audio, audioStream, sound);
}

VideoEncoder::VideoEncoder(const VideoSettings& settings, const std::string& target, const std::string& writingPath)
    : state(std::make_unique<State>()) {
    // Our own messages name the file and the reason; FFmpeg speaks only of errors.
    av_log_set_level(AV_LOG_ERROR);
    state->settings = settings;
    state->target = target;
    const Container* container = containerForName(target);
    if (!container) throw OutputError(videoFormatProblem(target, settings.audio));
    const AVOutputFormat* format = av_guess_format(container->muxer, nullptr, nullptr);
    state->check(avformat_alloc_output_context2(&state->container, format, nullptr, nullptr), "cannot start");
    state->packet = av_packet_alloc();
    state->openVideo(avcodec_find_encoder_by_name(container->video));
    if (settings.audio) state->openAudio(avcodec_find_encoder_by_name(container->audio));
    state->describeShow();
    state->openFile(writingPath);
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::addFrame(const unsigned char* bottomUpRgba) {
    State& s = *state;
    s.check(av_frame_make_writable(s.picture), "no memory for the frames of");
    // From the last row up, so the picture stands the right way round.
    const int stride = s.settings.width * 4;
    s.rgba->data[0] = const_cast<uint8_t*>(bottomUpRgba) + static_cast<size_t>(s.settings.height - 1) * stride;
    s.rgba->linesize[0] = -stride;
    s.check(sws_scale_frame(s.scaler, s.picture, s.rgba), "cannot convert the frames of");
    s.picture->pts = s.framesSent++;
    s.encode(s.video, s.videoStream, s.picture);
}

void VideoEncoder::addMusic(const float* left, const float* right, int count) {
    State& s = *state;
    if (!s.audio || count <= 0) return;
    const uint8_t* input[2] = {reinterpret_cast<const uint8_t*>(left), reinterpret_cast<const uint8_t*>(right)};
    const int room = swr_get_out_samples(s.resampler, count);
    uint8_t** converted = nullptr;
    s.check(av_samples_alloc_array_and_samples(&converted, nullptr, 2, room, s.audio->sample_fmt, 0),
            "no memory for the sound of");
    const int got = swr_convert(s.resampler, converted, room, input, count);
    if (got > 0) av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(converted), got);
    av_freep(&converted[0]);
    av_freep(&converted);
    s.check(got, "cannot convert the sound for");
    const int frameSize = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
    while (av_audio_fifo_size(s.fifo) >= frameSize) s.sendSound(frameSize);
}

void VideoEncoder::finish() {
    State& s = *state;
    s.encode(s.video, s.videoStream, nullptr);
    if (s.audio) {
        // What the resampler still holds, then a last, shorter frame.
        const int room = swr_get_out_samples(s.resampler, 0);
        if (room > 0) {
            uint8_t** rest = nullptr;
            s.check(av_samples_alloc_array_and_samples(&rest, nullptr, 2, room, s.audio->sample_fmt, 0),
                    "no memory for the sound of");
            const int got = swr_convert(s.resampler, rest, room, nullptr, 0);
            if (got > 0) av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(rest), got);
            av_freep(&rest[0]);
            av_freep(&rest);
        }
        const int frameSize = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
        while (av_audio_fifo_size(s.fifo) > 0) s.sendSound(std::min(frameSize, av_audio_fifo_size(s.fifo)));
        s.encode(s.audio, s.audioStream, nullptr);
    }
    s.check(av_write_trailer(s.container), "cannot write");
    s.check(avio_closep(&s.container->pb), "cannot write");
}

std::string VideoEncoder::codecNames() const {
    std::string names = state->video->codec->name;
    if (state->audio) names += std::string("/") + state->audio->codec->name;
    return names;
}
