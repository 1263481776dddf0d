#include <gtest/gtest.h>

#include "data/CloneObject.h"

namespace vorn {
namespace {

enum class Part : int { Head = 0, Arm = 1 };
struct Clip {};

class Asset : public DataAsset {
public:
    int frames = 1;
    template <class V>
    static void Fields(V& v) {
        v("frames", &Asset::frames);
    }
};

// A record without Clone(): shared in a field, copied as an array element.
struct Conditions {
    int state = 0;
    template <class V>
    static void Fields(V& v) {
        v("state", &Conditions::state);
    }
};

struct Box {
    float radius = 1;
    Part part = Part::Head;
    bool disabled = false;
    template <class V>
    static void Fields(V& v) {
        v("radius", &Box::radius);
        v("part", &Box::part);
        v("disabled", &Box::disabled, platform::Runtime);
    }
    Ref<Box> Clone() const { return CloneObject::Clone(*this); }
};

struct Holder {
    std::string title = "t";
    Ref<Box> box = New<Box>();
    Ref<Conditions> conditions = New<Conditions>();
    std::vector<Ref<Box>> boxes;
    std::vector<Ref<Conditions>> conditionList;
    Ref<Asset> move;
    std::vector<Ref<Asset>> moves;
    std::vector<Part> parts;
    std::vector<Resource<Clip>> clips;
    List<int> stages = NewList<int>();
    bool casted = false;
    Ref<Box> shadow;  // run-time member holding a record

    template <class V>
    static void Fields(V& v) {
        v("title", &Holder::title);
        v("box", &Holder::box);
        v("conditions", &Holder::conditions);
        v("boxes", &Holder::boxes);
        v("conditionList", &Holder::conditionList);
        v("move", &Holder::move);
        v("moves", &Holder::moves);
        v("parts", &Holder::parts);
        v("clips", &Holder::clips);
        v("stages", &Holder::stages);
        v("casted", &Holder::casted, platform::Runtime);
        v("shadow", &Holder::shadow, platform::Runtime);
    }
    Ref<Holder> Clone() const { return CloneObject::Clone(*this); }
    Ref<Holder> Clone(bool serialize) const { return CloneObject::Clone(*this, serialize); }
};

Holder Sample() {
    Holder h;
    h.title = "jab";
    h.box->radius = 2;
    h.box->disabled = true;
    h.conditions->state = 4;
    h.boxes = {New<Box>(), nullptr};
    h.boxes[0]->part = Part::Arm;
    h.boxes[0]->disabled = true;
    h.conditionList = {New<Conditions>()};
    h.conditionList[0]->state = 7;
    h.move = New<Asset>();
    h.moves = {h.move, New<Asset>()};
    h.parts = {Part::Arm, Part::Head};
    h.clips = {Resource<Clip>{"a.wav", New<Clip>()}};
    h.stages->push_back(3);
    h.casted = true;
    h.shadow = h.box;
    return h;
}

TEST(DeepCopy, CopiesOrSharesEachFieldByItsKind) {
    Holder source = Sample();
    Ref<Holder> copy = source.Clone();

    EXPECT_EQ(copy->title, "jab");
    // cloneable record in a field: a new record with equal stored values, run-time members fresh
    ASSERT_NE(copy->box, source.box);
    EXPECT_EQ(copy->box->radius, 2);
    EXPECT_FALSE(copy->box->disabled);
    // other record in a field: the very record
    EXPECT_EQ(copy->conditions, source.conditions);
    // arrays: new arrays; records inside copied, cloneable or not; null stays null
    ASSERT_EQ(copy->boxes.size(), 2u);
    EXPECT_NE(copy->boxes[0], source.boxes[0]);
    EXPECT_EQ(copy->boxes[0]->part, Part::Arm);
    EXPECT_FALSE(copy->boxes[0]->disabled);
    EXPECT_EQ(copy->boxes[1], nullptr);
    ASSERT_EQ(copy->conditionList.size(), 1u);
    EXPECT_NE(copy->conditionList[0], source.conditionList[0]);
    EXPECT_EQ(copy->conditionList[0]->state, 7);
    // data assets, engine resources and generic lists are shared; enumerations copied by value
    EXPECT_EQ(copy->move, source.move);
    EXPECT_EQ(copy->moves, source.moves);
    EXPECT_EQ(copy->parts, source.parts);
    ASSERT_EQ(copy->clips.size(), 1u);
    EXPECT_EQ(copy->clips[0].asset, source.clips[0].asset);
    EXPECT_EQ(copy->stages, source.stages);
    // run-time members get the constructor's values
    EXPECT_FALSE(copy->casted);
    EXPECT_EQ(copy->shadow, nullptr);
}

TEST(DeepCopy, CopyIsIndependentOfItsSource) {
    Holder source = Sample();
    Ref<Holder> copy = source.Clone();
    copy->box->radius = 9;
    copy->boxes[0]->radius = 9;
    copy->boxes.push_back(New<Box>());
    EXPECT_EQ(source.box->radius, 2);
    EXPECT_EQ(source.boxes[0]->radius, 1);
    EXPECT_EQ(source.boxes.size(), 2u);
}

TEST(SerializeCopy, CopiesTheWholeGraphWithRunTimeMembers) {
    Holder source = Sample();
    Ref<Holder> copy = source.Clone(true);
    EXPECT_TRUE(copy->casted);
    ASSERT_NE(copy->box, source.box);
    EXPECT_TRUE(copy->box->disabled);
    // the same record reached twice is one record in the copy
    EXPECT_EQ(copy->shadow, copy->box);
    // every record and list is the copy's own, the non-cloneable ones too
    EXPECT_NE(copy->conditions, source.conditions);
    EXPECT_EQ(copy->conditions->state, 4);
    EXPECT_NE(copy->stages, source.stages);
    EXPECT_EQ(*copy->stages, *source.stages);
    EXPECT_EQ(copy->move, source.move);
    EXPECT_EQ(CloneObject::SerializeCopy<Holder>(nullptr), nullptr);
}

}  // namespace
}  // namespace vorn
