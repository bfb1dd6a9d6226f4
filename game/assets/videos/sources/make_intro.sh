#!/bin/sh
# Makes the demo's intro, ../intro.mp4: 3 s at 800 x 600 and 25 frames a second, made only from
# ffmpeg's own generators. A slowly turning deep-blue gradient fades in, the title "Nimbic" and a
# line under it fade in over it (Liberation Sans from Debian's fonts-liberation, when ffmpeg has
# its text filter and the font is installed; a plain bar stands in for them otherwise), and all
# fades out again, over a soft swelling chord. H.264 and AAC in MP4, which the engine's video
# player plays. Fixed seed, one encoder thread and the bit-exact flags: the same bytes each run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../intro.mp4"
font=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
light=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf

background="gradients=s=800x600:r=25:d=3:n=3:c0=0x0b1430:c1=0x1d4a7a:c2=0x101c3c:x0=0:y0=0:x1=800:y1=600:speed=0.02:seed=7"
# A C major chord that swells and dies away with the picture.
chord="0.16*(sin(2*PI*261.63*t)+0.8*sin(2*PI*329.63*t)+0.7*sin(2*PI*392*t)+0.3*sin(2*PI*523.25*t))*min(1,t/0.8)*min(1,(3-t)/0.9)"

if ffmpeg -hide_banner -filters 2>/dev/null | grep -q ' drawtext ' && [ -f "$font" ] && [ -f "$light" ]; then
  title="drawtext=fontfile=$font:text=Nimbic:fontsize=128:fontcolor=white:x=(w-text_w)/2:y=(h-text_h)/2-40:alpha='min(1,max(0,(t-0.3)/0.7))'"
  title="$title,drawtext=fontfile=$light:text=a small demo:fontsize=36:fontcolor=0xc8d8f0:x=(w-text_w)/2:y=h/2+70:alpha='min(1,max(0,(t-0.9)/0.6))'"
else
  title="drawbox=x=200:y=270:w=400:h=60:color=white@0.85:t=fill"
fi

ffmpeg -nostdin -y -loglevel error \
  -f lavfi -i "$background" \
  -f lavfi -i "aevalsrc=exprs='$chord':s=44100:d=3" \
  -filter:v "$title,fade=t=in:st=0:d=0.4,fade=t=out:st=2.4:d=0.6,format=yuv420p" \
  -map 0:v -map 1:a -map_metadata -1 \
  -c:v libx264 -preset slow -crf 28 -threads 1 -g 75 \
  -c:a aac -b:a 48k -ac 1 \
  -fflags +bitexact -flags +bitexact -movflags +faststart \
  "$out"
