// Writes assets/audio/Tone1_5s.ogg: 1.5 s of a 440 Hz tone, 22050 Hz mono Ogg Vorbis.
// gcc make_ogg_fixture.c -o /tmp/mkogg $(pkg-config --cflags --libs vorbisenc vorbis ogg) -lm
// /tmp/mkogg assets/audio/Tone1_5s.ogg
#include <vorbis/vorbisenc.h>
#include <stdio.h>
#include <math.h>
#include <stdlib.h>
// Samples go into the analysis buffer, come out as blocks, then packets, then Ogg pages written to
// the file named by the first argument.
int main(int argc,char**argv){
  FILE*f=fopen(argv[1],"wb"); int rate=22050; int total=rate*3/2;
  vorbis_info vi; vorbis_info_init(&vi); if(vorbis_encode_init_vbr(&vi,1,rate,0.0f)) return 1;
  vorbis_comment vc; vorbis_comment_init(&vc); vorbis_dsp_state vd; vorbis_block vb;
  vorbis_analysis_init(&vd,&vi); vorbis_block_init(&vd,&vb); ogg_stream_state os; ogg_stream_init(&os,1);
  ogg_packet h,hc,hcode; vorbis_analysis_headerout(&vd,&vc,&h,&hc,&hcode);
  ogg_stream_packetin(&os,&h); ogg_stream_packetin(&os,&hc); ogg_stream_packetin(&os,&hcode);
  // Flushing forces the three header packets out, so audio data begins on a fresh page.
  ogg_page og; while(ogg_stream_flush(&os,&og)){fwrite(og.header,1,og.header_len,f);fwrite(og.body,1,og.body_len,f);}
  int done=0; int eos=0;
  while(!eos){
    // The total is 22050 * 3 / 2 = 33075 samples: 32 chunks of 1024, then one of 307. The next
    // pass has none left and writes 0, which tells the encoder the stream has ended.
    int n = total-done; if(n>1024) n=1024;
    if(n>0){ float**buf=vorbis_analysis_buffer(&vd,n); for(int i=0;i<n;i++) buf[0][i]=0.3f*sinf(2*3.14159f*440*(done+i)/rate); vorbis_analysis_wrote(&vd,n); done+=n;}
    else vorbis_analysis_wrote(&vd,0);
    while(vorbis_analysis_blockout(&vd,&vb)==1){ vorbis_analysis(&vb,NULL); vorbis_bitrate_addblock(&vb); ogg_packet op;
      while(vorbis_bitrate_flushpacket(&vd,&op)){ ogg_stream_packetin(&os,&op);
        // Pages come out as they fill; the one marked end of stream ends the outer loop.
        while(ogg_stream_pageout(&os,&og)){fwrite(og.header,1,og.header_len,f);fwrite(og.body,1,og.body_len,f); if(ogg_page_eos(&og)) eos=1;}}}
  }
  fclose(f); return 0;}
