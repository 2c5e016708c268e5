// What one opponent's head costs per frame: the mesh is rebuilt from the
// relief maps for every head in every frame, so this measures building the
// vertices of one head at each geometric detail (without sending them).
#include <chrono>
#include <cstdio>

#include "view/heads.h"

int main() {
  ReliefGridX = 80;
  ReliefGridY = 112;
  TKopfDepth head;
  for (int i = 0; i <= 90; ++i)
    for (int j = 0; j <= 150; ++j) {
      head.DepthMap[i][j] = static_cast<std::uint8_t>(1 + (i * 7 + j * 3) % 100);
      head.ShadeMap[i][j] = static_cast<std::uint8_t>(1 + (i + j) % 100);
    }
  head.MouthOpen = 15;
  std::printf("detail  vertices  us per head  sum\n");
  for (int detail = 2; detail <= 5; ++detail) {
    int gx = 0, gy = 0;
    HeadMeshSize(detail, gx, gy);
    const THeadFrameScales f = HeadFrameScales(head, gx, gy);
    const int rounds = 2000;
    double sum = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r)
      for (int i = 3; i <= gy - 2; ++i)
        for (int j = 2; j <= gx - 1; ++j)
          for (int b = 0; b <= 1; ++b) {
            const THeadVertex v = HeadCoord(head, f, j, i, b, 0.5f);
            sum += v.x + v.y + v.z + v.s + v.t;
          }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / rounds;
    std::printf("%6d  %8d  %11.1f  %.1f\n", detail, HeadVertexCount(detail), us, sum);
  }
}
