# The analysis engine's references (tests/analysis/test_engine.cpp): R's aov/lm and predict on
# a study of L8 (A on column 1, B on 2, their interaction on 3, C on 4, columns 5 to 7 empty)
# with two observations a run, and on L9 (A..D on the four columns, one observation a run,
# D pooled). Run: Rscript tools/analysis_reference.R
options(digits = 17)
l8 <- rbind(c(1,1,1,1,1,1,1), c(1,1,1,2,2,2,2), c(1,2,2,1,1,2,2), c(1,2,2,2,2,1,1),
            c(2,1,2,1,2,1,2), c(2,1,2,2,1,2,1), c(2,2,1,1,2,2,1), c(2,2,1,2,1,1,2))
y <- c(10.2, 13.1, 12.5, 9.9, 9.8, 12.9, 14.1, 11.3, 15.0, 12.2, 16.3, 19.1, 13.2, 10.0, 18.4, 21.9)
run <- factor(rep(1:8, each = 2))
d <- data.frame(y = y, A = factor(l8[run, 1]), B = factor(l8[run, 2]), C = factor(l8[run, 4]), run = run)
cat("L8, the terms and e (between the runs) and e2 (within):\n")
print(anova(lm(y ~ A + B + A:B + C + run, data = d)))
cat("e against e2: F =", (anova(lm(y ~ A + B + A:B + C + run, data = d))["run", "Sum Sq"] - anova(lm(y ~ A + B + A:B + C, data = d))["A:B", "Sum Sq"]) / 3 / anova(lm(y ~ A + B + A:B + C + run, data = d))["Residuals", "Mean Sq"],
    " F(0.05; 3, 8) =", qf(0.95, 3, 8), "\n")
cat("L8 tested against (e), e and e2 pooled:\n")
m <- lm(y ~ A + B + A:B + C, data = d)
print(anova(m))
cat("qf(0.95, 1, 11), qf(0.99, 1, 11):", qf(0.95, 1, 11), qf(0.99, 1, 11), "\n")
cat("L8 prediction at A2 B2 C1 and A1 B1 C2 (the model with A×B):\n")
print(predict(m, data.frame(A = factor(c(2, 1)), B = factor(c(2, 1)), C = factor(c(1, 2))), interval = "confidence"))
for (k in 0:6) {
  s <- y + 10^k
  a <- anova(lm(s ~ A + B + A:B + C, data = transform(d, y = s)))
  cat("shift 10^", k, " S:", a[["Sum Sq"]], " F:", a[["F value"]][1:4], " P:", a[["Pr(>F)"]][1:4], "\n")
}
l9 <- rbind(c(1,1,1,1), c(1,2,2,2), c(1,3,3,3), c(2,1,2,3), c(2,2,3,1), c(2,3,1,2),
            c(3,1,3,2), c(3,2,1,3), c(3,3,2,1))
eta <- c(20.1, 22.4, 25.3, 21.7, 26.2, 23.0, 27.9, 24.4, 26.8)
e9 <- data.frame(y = eta, A = factor(l9[, 1]), B = factor(l9[, 2]), C = factor(l9[, 3]))
m9 <- lm(y ~ A + B + C, data = e9)
cat("L9 with D pooled:\n")
print(anova(m9))
print(predict(m9, data.frame(A = factor(3), B = factor(2), C = factor(3)), interval = "confidence"))
cat("L8 means a pick adds: T, the levels of A, B, C and the cells of A×B:\n")
cat(mean(y), "\n"); print(tapply(y, d$A, mean)); print(tapply(y, d$B, mean)); print(tapply(y, d$C, mean))
print(tapply(y, list(d$A, d$B), mean))
cat("their combinations' fits (A2B2 + C1 - T and A1B1 + C2 - T are the prediction above): A2 + B2 + C1 - 2T, A2 + C1 - T:\n")
print(predict(lm(y ~ A + B + C, data = d), data.frame(A = factor(2), B = factor(2), C = factor(1))))
print(predict(lm(y ~ A + C, data = d), data.frame(A = factor(2), C = factor(1))))
